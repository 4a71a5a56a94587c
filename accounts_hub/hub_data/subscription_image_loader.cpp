/*
 * Fetches pictures over HTTP, keeps them as PNG files and reads them back, with coroutines on the
 * main thread and file work on a task pool. `GetTextureAsync` picks `ReadRoutine` for a cached
 * link and `DownloadRoutine` otherwise, and a download that had to wait may hand over to a read.
 * Both coordinate through one `State`: the list of links in progress and the count of unfinished
 * writes per cache file. Background tasks touch only the data they captured, so that state is
 * changed on the main thread and carries no lock.
 */
#include "accounts_hub/hub_data/subscription_image_loader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

#include <openssl/evp.h>

#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/render/texture.h"
#include "engine/tasks.h"

namespace Pipwick {
namespace {

struct State {
  SubscriptionImageLoader* instance = nullptr;
  std::vector<std::string> loading_images;
  // Cache files whose write task has not finished, by path, with the number of writes.
  std::map<std::string, int> writing;
};

State& S() {
  static State state;
  return state;
}

// Assigning a fresh `State` clears the instance, the link list and the write counts together.
engine::ProcessState::Registrar reset("Pipwick::SubscriptionImageLoader", [] { S() = State{}; });

bool Loading(const std::string& link) {
  auto& l = S().loading_images;
  return std::find(l.begin(), l.end(), link) != l.end();
}

void StopLoading(const std::string& link) {
  auto& l = S().loading_images;
  auto it = std::find(l.begin(), l.end(), link);
  if (it != l.end()) l.erase(it);
}

bool Writing(const std::string& path) { return S().writing.count(path) > 0; }

// The link's text as UTF-16 little-endian bytes; a byte that starts no well-formed UTF-8 sequence stands
// for U+FFFD.
std::vector<uint8_t> Utf16Le(const std::string& text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() * 2);
  auto unit = [&out](uint32_t u) {
    out.push_back(static_cast<uint8_t>(u & 0xFF));
    out.push_back(static_cast<uint8_t>(u >> 8));
  };
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  // Each pass consumes one whole sequence, or a single byte when it is malformed. "é" (C3 A9)
  // gives 3 << 6 | 0x29 = 0xE9 and is written as E9 00.
  for (size_t i = 0; i < n;) {
    uint32_t c = s[i];
    // The lead byte's high bits give the length. A continuation byte (0x80 to 0xBF) matches no
    // pattern and gets 0, which makes it malformed as a lead.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    uint32_t cp = 0xFFFD;
    bool ok = len > 0 && i + len <= n;
    if (ok) {
      cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
      for (size_t k = 1; k < len && ok; ++k) {
        ok = (s[i + k] & 0xC0) == 0x80;
        cp = (cp << 6) | (s[i + k] & 0x3F);
      }
      // The smallest code point that needs each length, indexed by `len`. It refuses overlong
      // forms: C0 80 decodes to 0, below 0x80, so each of its two bytes becomes U+FFFD. Surrogates
      // and values above 0x10FFFF are refused as well.
      static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
      ok = ok && cp >= least[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (!ok) {
      unit(0xFFFD);
      i += 1;
      continue;
    }
    // Code points beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, whose upper bits
    // 0x3D give D83D and whose lower ten bits 0x200 give DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unit(0xD800 + (cp >> 10));
      unit(0xDC00 + (cp & 0x3FF));
    } else {
      unit(cp);
    }
    i += len;
  }
  return out;
}

// Reads eight bytes as a little-endian number by starting at the last one, so the result does not
// depend on the machine's byte order. Copying the bits keeps the sign: eight FF bytes give -1.
int64_t Word(const unsigned char* digest, int offset) {
  uint64_t v = 0;
  for (int k = 7; k >= 0; --k) v = (v << 8) | digest[offset + k];
  int64_t out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

SubscriptionImageLoader::Picture NewPicture(const std::string& name) {
  auto picture = std::make_shared<engine::Texture2D>(2, 2);
  picture->name = name;
  picture->wrapMode = engine::TextureWrapMode::Clamp;
  picture->mipMapBias = 0;
  picture->requestedMipmapLevel = 0;
  return picture;
}

// Decodes cache file bytes into an uploaded picture; none, with the log line and the file deleted (unless a
// newer copy is being written over it), when they do not decode.
SubscriptionImageLoader::Picture DecodeCached(const std::vector<uint8_t>& bytes, const std::string& name,
                                              const std::string& path) {
  auto picture = NewPicture(name);
  std::string error;
  if (picture->LoadImage(bytes, &error, true, SubscriptionImageLoader::MAX_PICTURE_DIMENSION)) return picture;
  engine::Log::Warning("Could not read texture: " + error);
  if (!Writing(path) && engine::Files::Delete(path))
    engine::Log::Warning("SubscriptionImageLoader: deleted the unreadable cache file " + path);
  return nullptr;
}

// Reads a cache file within the size bound; false (with `error`) when it is missing or too large.
bool ReadCacheFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  // The size is checked before the read, so an oversized file is not pulled into memory. A file of
  // exactly 8388608 bytes still passes.
  const int64_t size = engine::Files::Size(path);
  if (size > static_cast<int64_t>(SubscriptionImageLoader::MAX_PICTURE_BYTES)) {
    error = "the file is larger than " + std::to_string(SubscriptionImageLoader::MAX_PICTURE_BYTES) + " bytes";
    return false;
  }
  if (!engine::Files::ReadBytes(path, bytes)) {
    error = "the file could not be read";
    bytes.clear();
    return false;
  }
  return true;
}

}  // namespace

SubscriptionImageLoader* SubscriptionImageLoader::instance() { return S().instance; }
const std::vector<std::string>& SubscriptionImageLoader::loading_images() { return S().loading_images; }

int SubscriptionImageLoader::PendingWrites() {
  int n = 0;
  // Adds up writes, not paths: two unfinished writes of one file count as two.
  for (auto& [path, count] : S().writing) n += count;
  return n;
}

void SubscriptionImageLoader::Awake() {
  // A later copy removes its own object and leaves the running service alone. Its `OnDestroy` then
  // returns early, because `instance` is not that copy.
  if (S().instance) {
    engine::Destroy(gameObject());
    return;
  }
  transform()->SetParent(nullptr);
  engine::DontDestroyOnLoad(gameObject());
  S().instance = this;
}

void SubscriptionImageLoader::OnDestroy() {
  if (S().instance != this) return;
  S().instance = nullptr;
  // The routines that held these links ended with this object.
  S().loading_images.clear();
}

std::string SubscriptionImageLoader::GetFileName(const std::string& _link) {
  if (_link.empty()) return "0.png";
  const std::vector<uint8_t> text = Utf16Le(_link);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) || length != 32) {
    engine::Log::Error("SubscriptionImageLoader::GetFileName: SHA-256 failed");
    return "0.png";
  }
  // Bytes 16 to 23 of the digest take no part. Changing the words, their byte order or the sign
  // would rename the cache files, and those already on disk would no longer be found.
  const int64_t value = Word(digest, 0) ^ Word(digest, 8) ^ Word(digest, 24);
  return std::to_string(value) + ".png";
}

// `fileName` takes the link itself, which is hashed here; passing a finished file name would hash
// it a second time.
std::string SubscriptionImageLoader::GetFilePath(const std::string& fileName, const std::string& folderName) {
  return engine::Files::PersistentDataPath() + "/" + folderName + "/" + GetFileName(fileName);
}

bool SubscriptionImageLoader::CachedTextureExists(const std::string& _link, const std::string& _folder_name) {
  return engine::Files::Exists(GetFilePath(_link, _folder_name));
}

void SubscriptionImageLoader::GetTextureAsync(const std::string& _link, Callback callback,
                                              const std::string& _folder_name, bool _force_update) {
  // Tested first because the branches below call `callback` without looking at it again.
  if (!callback) return;
  if (_link.empty()) {
    callback(nullptr);
    return;
  }
  SubscriptionImageLoader* self = S().instance;
  if (!self) {
    engine::Log::Error("SubscriptionImageLoader: no picture cache runs, " + _link + " is not loaded");
    callback(nullptr);
    return;
  }
  if (CachedTextureExists(_link, _folder_name) && !_force_update) {
    self->StartCoroutine(self->ReadRoutine(_link, std::move(callback), _folder_name));
  } else {
    self->StartCoroutine(self->DownloadRoutine(_link, std::move(callback), _folder_name, _force_update));
  }
}

void SubscriptionImageLoader::PreloadTexture(const std::string& _link, const std::string& _folder_name) {
  if (Loading(_link) || CachedTextureExists(_link, _folder_name)) return;
  SubscriptionImageLoader* self = S().instance;
  if (!self) {
    engine::Log::Error("SubscriptionImageLoader: no picture cache runs, " + _link + " is not preloaded");
    return;
  }
  // Two preloads of one link in the same frame can both get here, since `DownloadRoutine` lists
  // the link only after its first frame; the second then waits inside the routine. The callback
  // destroys the picture because its receiver owns it.
  self->StartCoroutine(self->DownloadRoutine(
      _link, [](Picture picture) { if (picture) picture->Destroy(); }, _folder_name, false));
}

SubscriptionImageLoader::Picture SubscriptionImageLoader::GetCachedImage(const std::string& _link,
                                                                         const std::string& _folder_name) {
  const std::string path = GetFilePath(_link, _folder_name);
  if (!engine::Files::Exists(path)) return nullptr;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadCacheFile(path, bytes, error)) {
    engine::Log::Warning("Could not read texture: " + error);
    return nullptr;
  }
  // This picture is named after the link, whereas `ReadRoutine` names its picture after the cache
  // path.
  return DecodeCached(bytes, _link, path);
}

// The parameters are taken by value because the coroutine outlives the call; references to the
// caller's strings could dangle after the first suspension.
engine::Routine SubscriptionImageLoader::DownloadRoutine(std::string link, Callback callback, std::string folder,
                                                        bool force) {
  const std::string path = GetFilePath(link, folder);
  co_await engine::NextFrame{};
  // Another download or read of this link, or the write of its file, finishes first.
  bool waited = false;
  while (Loading(link) || Writing(path)) {
    waited = true;
    co_await engine::NextFrame{};
  }
  // A forced download asks the network again unless it waited for another one of the same link.
  if (engine::Files::Exists(path) && (!force || waited)) {
    // The read lists the link itself, so it is handed over before this routine has listed it.
    // Listing it first would make `ReadRoutine` end without calling back.
    StartCoroutine(ReadRoutine(link, std::move(callback), folder));
    co_return;
  }
  // Nothing suspends between the end of the wait loop and this line, so two waiting downloads
  // cannot both claim the link.
  S().loading_images.push_back(link);
  auto request = engine::WebRequest::Get(link);
  request->SetTimeout(DOWNLOAD_TIMEOUT_SECONDS);
  request->SetMaxResponseBytes(MAX_PICTURE_BYTES);
  request->Send();
  while (!request->isDone()) co_await engine::NextFrame{};

  Picture picture;
  if (request->result() == engine::WebRequest::Result::Success) {
    picture = NewPicture(link);
    const std::string& body = request->text();
    std::string error;
    // Loaded with `false`, unlike in `DecodeCached`, because `EncodeToPNG` still needs the pixels.
    // `Apply(false, true)` further down gives up the copy once the encoding is done.
    if (!picture->LoadImage(std::vector<uint8_t>(body.begin(), body.end()), &error, false, MAX_PICTURE_DIMENSION)) {
      engine::Log::Warning("SubscriptionImageLoader: the picture of " + link + " could not be decoded: " + error);
      picture = nullptr;
    } else {
      // Shared with the task, which may still be writing after this routine has ended. The inner
      // block frees the encoder's buffer early.
      auto png = std::make_shared<std::string>();
      {
        std::vector<uint8_t> encoded = picture->EncodeToPNG();
        png->assign(encoded.begin(), encoded.end());
      }
      // Counted before the task starts, so that a request made from the callback already sees the
      // file as being written.
      ++S().writing[path];
      const std::string dir = engine::Files::PersistentDataPath() + "/" + folder;
      engine::TaskHandle task = engine::TaskPool::Run([dir, path, png] {
        if (!engine::Files::DirectoryExists(dir)) engine::Files::CreateDirectory(dir);
        if (!engine::Files::AtomicReplace(path, *png))
          engine::Log::Warning("SubscriptionImageLoader: the cache file " + path + " could not be written");
      });
      task->ContinueOnMain([path] {
        auto it = S().writing.find(path);
        // The entry is removed at zero because `Writing` only tests whether the path is present.
        // It may already be gone when the state was reset in the meantime.
        if (it != S().writing.end() && --it->second <= 0) S().writing.erase(it);
      });
      picture->Apply(false, true);
    }
  } else {
    engine::Log::Warning("SubscriptionImageLoader: the picture " + link + " could not be downloaded: " +
                         request->error());
  }
  // Reached on success and on failure alike, with an empty picture for a failed download. A failed
  // cache write does not show here, since the task reports it on its own.
  callback(picture);
  StopLoading(link);
}

engine::Routine SubscriptionImageLoader::ReadRoutine(std::string link, Callback callback, std::string folder) {
  if (Loading(link)) co_return;
  S().loading_images.push_back(link);
  const std::string path = GetFilePath(link, folder);
  // The task and the routine share these buffers, so they stay valid for whichever finishes last.
  // The routine looks at them only once the task is done.
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  auto error = std::make_shared<std::string>();
  engine::TaskHandle task = engine::TaskPool::Run([path, bytes, error] {
    if (engine::Files::Exists(path)) ReadCacheFile(path, *bytes, *error);
  });
  // Polled once a frame from the next one on, so a read never calls back within the call that asked for it
  // (a second read of the link asked in the same frame meets it in `loading_images`).
  do {
    co_await engine::NextFrame{};
  } while (!task->IsDone());

  Picture picture;
  if (task->IsFaulted()) {
    engine::Log::Warning("Could not read texture: " + task->Error());
  } else if (!error->empty()) {
    engine::Log::Warning("Could not read texture: " + *error);
  } else {
    // Decoding creates a texture, so it happens here and not in the task. The path is passed as
    // the name too, which makes a picture read from disk recognisable.
    picture = DecodeCached(*bytes, path, path);
  }
  // The link leaves the list before the callback runs, so the callback can ask for the same link
  // again.
  StopLoading(link);
  callback(picture);
}

}  // namespace Pipwick
