/*
 * Tests packing a folder into a zip file and unpacking it again, on real files below the fixture's
 * data folder. Archives to unpack are mostly built in memory with libzip itself, so that they can
 * hold names and links a packed folder would not give, and packed archives are listed with libzip
 * too instead of the code under test. A refusal is judged by the returned value, the logged reason
 * and the files left on disk. The last test damages archives at random from a fixed seed, so a
 * failing round can be repeated.
 */
#include "debug/snapshots/zip_utils.h"

#include <map>
#include <random>
#include <set>

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "debug/testing/snapshot_fixture.h"
#include "engine/log.h"

namespace {

using Pipwick::ZipUtils;

// One entry of a test archive. For a link, `data` is the path it points to, which is how Unix zips
// store a symbolic link.
struct ArchiveEntry {
  std::string name;
  std::string data;
  bool link = false;
};

// An archive made with libzip itself, entry names exactly as given.
std::vector<uint8_t> MakeArchive(const std::vector<ArchiveEntry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* za = zip_open_from_source(source, ZIP_TRUNCATE, &error);
  // Closing the archive gives up its reference to the source; this extra one keeps the buffer
  // alive so that the finished bytes can be read below.
  zip_source_keep(source);
  for (const auto& e : entries) {
    // The final 0 leaves the bytes in the hands of `entries`. libzip reads them only in
    // `zip_close`, so `entries` must live until then.
    zip_source_t* data = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
    // Without the overwrite flag libzip refuses a name the archive already has, so a test of one
    // path twice must spell it in two ways.
    zip_int64_t index = zip_file_add(za, e.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    // The Unix mode sits in the upper 16 bits of the external attributes, hence the shift; the
    // file type in it is what makes the entry a link.
    if (e.link) zip_file_set_external_attributes(za, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
  }
  zip_close(za);
  zip_stat_t stat;
  zip_source_stat(source, &stat);
  std::vector<uint8_t> bytes(stat.size);
  zip_source_open(source);
  zip_source_read(source, bytes.data(), bytes.size());
  zip_source_close(source);
  zip_source_free(source);
  zip_error_fini(&error);
  return bytes;
}

// Entry names and compression methods of an archive.
std::map<std::string, int> Entries(const std::vector<uint8_t>& bytes) {
  // Bytes that libzip cannot open give an empty map, since both the loop and the discard depend on
  // `za`.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
  zip_t* za = zip_open_from_source(source, ZIP_RDONLY, nullptr);
  std::map<std::string, int> out;
  for (zip_int64_t i = 0; za && i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &stat);
    out[stat.name] = stat.comp_method;
  }
  if (za) zip_discard(za);
  return out;
}

// `SeedData` is not called, so the data folder starts without files and `FilesBelow()` can be
// compared with a complete set.
class ZipUtilsTest : public debug_console::testing::SnapshotFixture {};

TEST_F(ZipUtilsTest, ZipPacksTheFolderContentsDeflatedAndExtractGivesThemBack) {
  Write("src/a.txt", std::string(4000, 'a'));
  Write("src/sub/b.txt", "b");
  ASSERT_TRUE(engine::Files::CreateDirectory(Path("src/empty")));

  ASSERT_TRUE(ZipUtils::Zip(Path("src"), Path("out/plain.zip")));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(engine::Files::ReadBytes(Path("out/plain.zip"), bytes));
  // `empty/` needs an entry because no file name implies it, and is stored as it has no data to
  // compress; `sub/` gets none, as `sub/b.txt` implies it.
  EXPECT_EQ(Entries(bytes), (std::map<std::string, int>{{"a.txt", ZIP_CM_DEFLATE}, {"empty/", ZIP_CM_STORE},
                                                         {"sub/b.txt", ZIP_CM_DEFLATE}}));
  EXPECT_LT(bytes.size(), 1000u);  // 4000 equal bytes deflate to a few dozen

  ASSERT_TRUE(ZipUtils::Zip(Path("src"), Path("out/based.zip"), ZipUtils::CompressionLevel::Optimal, true));
  ASSERT_TRUE(engine::Files::ReadBytes(Path("out/based.zip"), bytes));
  EXPECT_EQ(Entries(bytes).count("src/sub/b.txt"), 1u);

  ASSERT_TRUE(ZipUtils::Extract(Path("out/plain.zip"), Path("back")));
  EXPECT_EQ(FilesBelow("back"), (std::set<std::string>{"a.txt", "sub/b.txt"}));
  EXPECT_EQ(Read("back/a.txt"), std::string(4000, 'a'));
  // `FilesBelow` leaves folders out, so the empty folder has to be looked for by itself.
  EXPECT_TRUE(engine::Files::DirectoryExists(Path("back/empty")));

  // An archive is never written over an existing file, and an empty folder packs to an empty archive.
  EXPECT_FALSE(ZipUtils::Zip(Path("src"), Path("out/plain.zip")));
  EXPECT_TRUE(LogContains("ZipUtils::Zip, Failed zipping folder with message: the file "));
  ASSERT_TRUE(engine::Files::CreateDirectory(Path("nothing")));
  ASSERT_TRUE(ZipUtils::Zip(Path("nothing"), Path("out/empty.zip")));
  EXPECT_TRUE(ZipUtils::Extract(Path("out/empty.zip"), Path("back_empty")));
  EXPECT_TRUE(FilesBelow("back_empty").empty());
}

TEST_F(ZipUtilsTest, ExtractRefusesEntriesThatLeaveTheFolderOrOverwriteAndWritesNothing) {
  Write("target/here.txt", "mine");
  // `why` is the part of the log line that differs between refusals, so a case cannot pass by
  // being refused for another reason.
  struct Case {
    const char* label;
    ArchiveEntry bad;
    const char* why;
  };
  // `a/../../x` goes down one step and up two, ending one above the target. `./ok.txt` is the same
  // path as the good entry `ok.txt`, so there the clash is between two entries and not with a file
  // on disk.
  const Case cases[] = {
      {"parent step", {"../evil", "e"}, "leads outside the destination folder"},
      {"absolute", {"/abs", "e"}, "has an absolute name"},
      {"steps that leave", {"a/../../x", "e"}, "leads outside the destination folder"},
      {"backslash steps", {"..\\evil", "e"}, "leads outside the destination folder"},
      {"link", {"ln", "/etc/passwd", true}, "is a link"},
      {"existing file", {"here.txt", "theirs"}, "already exists"},
      {"one path twice", {"./ok.txt", "again"}, "already exists"},
  };
  for (const auto& c : cases) {
    // Several cases expect the same reason, so a line left from the case before could satisfy the
    // check.
    engine::Log::ClearHistory();
    // A good entry comes first: it must not be written either.
    auto archive = MakeArchive({{"ok.txt", "ok"}, c.bad});
    EXPECT_FALSE(ZipUtils::Extract(archive, Path("target"))) << c.label;
    EXPECT_TRUE(LogContains(std::string("ZipUtils::Extract, Failed unzipping archive with message: ") + "the ")) << c.label;
    EXPECT_TRUE(LogContains(c.why)) << c.label;
    // Lists the whole data folder and not just `target`, so that a file written one step above the
    // target would show up.
    EXPECT_EQ(FilesBelow(), (std::set<std::string>{"target/here.txt"})) << c.label;
    EXPECT_EQ(Read("target/here.txt"), "mine") << c.label;
  }
  // A link already in the folder does not lead the entries out.
  ASSERT_TRUE(engine::Files::CreateDirectory(Path("outside")));
  ASSERT_EQ(::symlink(Path("outside").c_str(), Path("target/door").c_str()), 0);
  EXPECT_FALSE(ZipUtils::Extract(MakeArchive({{"door/evil", "e"}}), Path("target")));
  EXPECT_TRUE(FilesBelow("outside").empty());

  // Dot steps that stay inside are allowed: `a/./b/../c.txt` comes to `a/c.txt`. Success here also
  // shows that no refused call left an `ok.txt`, which would count as already existing.
  EXPECT_TRUE(ZipUtils::Extract(MakeArchive({{"ok.txt", "ok"}, {"a/./b/../c.txt", "c"}}), Path("target")));
  EXPECT_EQ(FilesBelow("target"), (std::set<std::string>{"here.txt", "ok.txt", "a/c.txt", "door"}));
}

TEST_F(ZipUtilsTest, AFailureWhileWritingRemovesWhatTheExtractWrote) {
  // Only paths with `second.txt` fail, so the first file can be on disk by then. The folders made
  // by the call must go too, which needs its own check below.
  engine::Files::SetWriteFault([](const std::string& path) { return path.find("second.txt") != std::string::npos; });
  EXPECT_FALSE(ZipUtils::Extract(MakeArchive({{"d/first.txt", "1"}, {"d/second.txt", "2"}}), Path("target")));
  EXPECT_TRUE(LogContains("ZipUtils::Extract, Failed unzipping archive with message: could not write "));
  EXPECT_TRUE(FilesBelow().empty());
  EXPECT_FALSE(engine::Files::DirectoryExists(Path("target")));
}

// Seeded mutations of valid archives: no crash, nothing outside the target, and a failed extract leaves the
// target as it was.
TEST_F(ZipUtilsTest, MutatedArchivesNeverWriteOutsideTheTarget) {
  const std::vector<std::vector<uint8_t>> seeds = {
      MakeArchive({{"a.txt", std::string(300, 'a')}, {"sub/b.txt", "bbbb"}, {"sub/", ""}}),
      MakeArchive({{"x", "1"}, {"y/z/w.bin", std::string(2000, '\x07')}}),
  };
  // The standard fixes the number sequence of `mt19937` for a seed. Plain remainders are used
  // instead of distributions, whose results differ between libraries.
  std::mt19937 random(20260314);
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bytes = seeds[round % seeds.size()];
    int edits = 1 + static_cast<int>(random() % 8);
    // A cut at position 0 leaves no bytes, and the remainder by the size would then divide by
    // zero, so the edits end there.
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0: bytes[at] = static_cast<uint8_t>(random()); break;
        case 1: bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
        case 2: bytes.resize(at); break;
        case 3: bytes.insert(bytes.begin() + static_cast<long>(at), bytes.begin(), bytes.begin() + static_cast<long>(at / 2)); break;
      }
    }
    std::string target = "sandbox/t" + std::to_string(round);
    bool ok = ZipUtils::Extract(bytes, Path(target));
    // The slash after the round number matters: without it, files of `t10` would pass as files of
    // `t1`.
    for (const auto& file : FilesBelow("sandbox"))
      ASSERT_EQ(file.rfind("t" + std::to_string(round) + "/", 0), 0u) << "round " << round << ": " << file;
    if (!ok) {
      EXPECT_FALSE(engine::Files::DirectoryExists(Path(target))) << "round " << round;
      EXPECT_TRUE(LogContains("ZipUtils::Extract, Failed unzipping archive with message: ")) << "round " << round;
    }
    engine::Files::DeleteDirectory(Path("sandbox"));
  }
}

}  // namespace
