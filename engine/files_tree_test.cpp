/*
 * Checks folder walks and path resolution on real directory trees with symbolic links, then GUID
 * texts, culture-aware comparison and the dropdown control. The tests share one fixture, whose
 * helper turns a relative name into a path under the data folder. Links are made with the POSIX
 * `symlink` call, so these tests need a system and a file system that support it.
 */
#include <unistd.h>

#include "engine/culture.h"
#include "engine/files.h"
#include "engine/guid.h"
#include "engine/random.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

class FilesTreeTest : public testing::EngineFixture {
 protected:
  std::string P(const std::string& relative) const { return DataFolder() + "/" + relative; }
};

TEST_F(FilesTreeTest, ListRecursiveGivesEachFolderBeforeItsContentsWithoutFollowingLinks) {
  // "tree" is not created beforehand: these writes count on `WriteText` making the missing parent
  // folders.
  ASSERT_TRUE(Files::WriteText(P("tree/b.txt"), "b"));
  ASSERT_TRUE(Files::WriteText(P("tree/a/z.txt"), "z"));
  ASSERT_TRUE(Files::CreateDirectory(P("tree/a/empty")));
  ASSERT_TRUE(Files::WriteText(P("outside/secret.txt"), "s"));
  ASSERT_EQ(::symlink(P("outside").c_str(), P("tree/link").c_str()), 0);

  std::vector<std::pair<std::string, bool>> listed;
  // Cutting off the root's path leaves names such as "/a/z.txt". All of "a" comes before "/b.txt",
  // and the link counts as a non-directory whose target's "secret.txt" does not appear.
  for (const auto& e : Files::ListRecursive(P("tree"))) listed.emplace_back(e.path.substr(P("tree").size()), e.isDirectory);
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, bool>>{
                        {"/a", true}, {"/a/empty", true}, {"/a/z.txt", false}, {"/b.txt", false}, {"/link", false}}));
  std::vector<std::string> folders;
  ASSERT_TRUE(Files::ListDirectories(P("tree"), folders));
  EXPECT_EQ(folders, std::vector<std::string>{"a"});
  EXPECT_FALSE(Files::ListDirectories(P("missing"), folders));
  // `ListRecursive` has no failure result, so a missing folder looks the same as an empty one;
  // `ListDirectories` can tell them apart.
  EXPECT_TRUE(Files::ListRecursive(P("missing")).empty());
}

TEST_F(FilesTreeTest, ResolvePathFollowsLinksAndDotsSoIsInsideSeesWhereAPathLeads) {
  ASSERT_TRUE(Files::CreateDirectory(P("root/in")));
  ASSERT_TRUE(Files::CreateDirectory(P("elsewhere")));
  ASSERT_EQ(::symlink(P("elsewhere").c_str(), P("root/door").c_str()), 0);
  // A relative link target counts from the folder that holds the link, so this one leads to
  // "nowhere" beside "root", which does not exist but is still outside.
  ASSERT_EQ(::symlink("../nowhere", P("root/dangling").c_str()), 0);
  struct Case {
    const char* path;
    bool inside;
  };
  // "root/in/.." resolves to "root" itself, which is not strictly inside. "root/in/new/file" keeps
  // its missing tail after the resolved "root/in". "root/door/x" begins with the root's text but
  // leads to "elsewhere/x", so a comparison of prefixes alone would get it wrong.
  for (auto [path, inside] : std::initializer_list<Case>{{"root/in", true}, {"root/in/new/file", true},
                                                         {"root", false}, {"root/in/..", false},
                                                         {"root/../elsewhere", false}, {"root/door/x", false},
                                                         {"root/dangling", false}, {"root/in/../in/./x", true}})
    EXPECT_EQ(Files::IsInside(P("root"), P(path)), inside) << path;
  // The expected side is resolved as well, because the data folder's own path may contain links.
  EXPECT_EQ(Files::ResolvePath(P("root/door/x")), Files::ResolvePath(P("elsewhere")) + "/x");
}

TEST_F(FilesTreeTest, CreationTimeOfAFolderAndOfNothing) {
  DateTime created;
  EXPECT_FALSE(Files::CreationTime(P("missing"), created));
  ASSERT_TRUE(Files::CreateDirectory(P("made")));
  ASSERT_TRUE(Files::CreationTime(P("made"), created));
  EXPECT_EQ(created.kind, DateTime::Kind::Local);
  // The real clock sets this time, so only a loose bound can be checked; a zero Unix time would
  // give 1970 and fail.
  EXPECT_GT(created.Year(), 2000);
}

TEST_F(FilesTreeTest, GuidTextsAreRandomVersion4AndFollowTheSeed) {
  Random::InitState(7);
  std::string first = Guid::NewGuidText();
  ASSERT_EQ(first.size(), 36u);
  for (size_t i = 0; i < first.size(); ++i) {
    // The groups have 8, 4, 4, 4 and 12 digits, which puts the hyphens at these indexes and makes
    // 36 characters.
    if (i == 8 || i == 13 || i == 18 || i == 23)
      EXPECT_EQ(first[i], '-') << first;
    else
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(first[i])) && !std::isupper(static_cast<unsigned char>(first[i])))
          << first;
  }
  // Index 14 opens the third group and holds the version. Index 19 opens the fourth, where the
  // variant's top bits are binary 10, leaving only 8, 9, a or b.
  EXPECT_EQ(first[14], '4');
  EXPECT_NE(std::string("89ab").find(first[19]), std::string::npos);
  EXPECT_NE(Guid::NewGuidText(), first);
  Random::InitState(7);
  EXPECT_EQ(Guid::NewGuidText(), first);
}

TEST_F(FilesTreeTest, CultureCompareSortsAsPeopleRead) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // Letters decide first, whatever their case: "A" sorts before "b" and "Z" after "a". Accent and
  // case only break ties, so "a" comes before "A", and the accented form of "ete" after the plain
  // one.
  for (auto [a, b, sign] : std::initializer_list<Case>{{"apple", "Banana", -1}, {"Banana", "cherry", -1},
                                                       {"a", "A", -1}, {"A", "b", -1}, {"abc", "ab", 1},
                                                       {"e", "\xC3\xA9", -1}, {"\xC3\xA9", "f", -1},
                                                       {"\xC3\x89t\xC3\xA9", "ete", 1}, {"s1", "s10", -1},
                                                       {"same", "same", 0}, {"Z", "a", 1}}) {
    // Only the sign of the result is compared, so `Compare` may return any magnitude: -5 becomes 0
    // - 1 = -1.
    int result = Culture::Compare(a, b, Culture::Invariant());
    EXPECT_EQ((result > 0) - (result < 0), sign) << a << " vs " << b;
  }
}

TEST_F(FilesTreeTest, DropdownKeepsItsValueWithinTheOptionsAndNotifiesOnlyPlayerChoices) {
  auto* go = Instantiate(R"({"objects": [{"name": "D", "components": [{"type": "UI.RectTransform"},
      {"type": "UI.Dropdown", "options": ["Name", "Date"], "value": 1, "captionText": {"ref": "cap"}}],
      "children": [{"id": "cap", "name": "Caption", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Text"}]}]}]})");
  ASSERT_NE(go, nullptr);
  auto* dropdown = go->GetComponent<Dropdown>();
  ASSERT_NE(dropdown, nullptr);
  ASSERT_TRUE(dropdown->captionText);
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(dropdown->captionText->text, "Date");
  std::vector<int> changes;
  auto subscription = dropdown->onValueChanged.Subscribe([&](int v) { changes.push_back(v); });
  // The silent call moves the value from 1 to 0. `SetValue(0)` then changes nothing and does not
  // notify, and `SetValue(5)` is limited to the last index, 1, which gives the single recorded
  // change.
  dropdown->SetValueWithoutNotify(0);
  dropdown->SetValue(0);
  dropdown->SetValue(5);
  EXPECT_EQ(changes, std::vector<int>{1});
  EXPECT_EQ(dropdown->captionString(), "Date");
  // With one option left, value 1 is out of range and falls to 0. The caption follows, but
  // subscribers are not told.
  dropdown->SetOptions({"Only"});
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(dropdown->captionText->text, "Only");
  EXPECT_EQ(changes, std::vector<int>{1});
}

}  // namespace
}  // namespace engine
