/*
 * Tests the Versions tab from the registered lists to its rows, and the text form of single
 * version lines. The tab is filled while the console is being created, so an entry has to be
 * registered before `MakeConsole`. Lists can also be added straight to the console afterwards. The
 * last test works on plain values and needs no fixture.
 */
#include "debug/versions/package_versions.h"

#include "debug/testing/console_fixture.h"

namespace Pipwick {
namespace {

using debug_console::testing::ConsoleFixture;

class PackageVersionsTest : public ConsoleFixture {};

TEST_F(PackageVersionsTest, TheVersionsTabListsElevenPackagesInItsOrder) {
  MakeConsole();
  auto rows = Rows(Window()->content_versions.get());
  std::vector<std::string> firstLines;
  // The text before the first colon is the package's name, so one comparison with `ORDER` checks
  // both the order and that no package is absent.
  for (auto& row : rows) firstLines.push_back(row.substr(0, row.find(':')));
  EXPECT_EQ(firstLines, PackageVersions::ORDER());
  ASSERT_EQ(rows.size(), 11u);
  // A row's full text holds every line of its list, each with a line break. The space after the
  // version stays even without a date.
  EXPECT_EQ(rows[2], "Kidoz Package: 1.1.13 August 16, 2022\nKidoz SDK: 8.9.7 \n");
  // On screen the row shows only its first line, in the first of the tab's colours.
  auto* kidoz = Window()->content_versions->transform_content_list->GetChild(2)->gameObject()->GetComponent<LogEntry>();
  EXPECT_EQ(kidoz->text->text, "Kidoz Package: 1.1.13 August 16, 2022");
  EXPECT_EQ(kidoz->text->color, Window()->content_versions->log_colors[0]);
}

TEST_F(PackageVersionsTest, AnUnknownPackageComesLastAndAnEmptyListIsAnEmptyRow) {
  struct Extra : IOnPackageVersionAdd {
    void OnPackageVersionAdd() override {
      static const std::vector<PackageVersion> list{{"Aardvark Package", "0.1", std::nullopt}};
      PackageVersionRegistry::addSdkVersion()(list);
    }
  };
  PackageVersionRegistry::Register([] { return std::make_unique<Extra>(); });
  MakeConsole();
  auto rows = Rows(Window()->content_versions.get());
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows.back(), "Aardvark Package: 0.1 \n");
  std::vector<PackageVersion> empty;
  // Of these two calls only one adds a row, taking the count from 12 to 13: the empty list gives
  // an empty row, the null pointer none.
  DebugConsole::AddSDKVersion(&empty);
  DebugConsole::AddSDKVersion(nullptr);
  rows = Rows(Window()->content_versions.get());
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows.back(), "");
}

TEST(PackageVersionTest, FormattedDatesAndNames) {
  struct DateCase {
    std::optional<engine::DateTime> date;
    const char* text;
  };
  // Days are padded to two digits, and a line without a date gives an empty text.
  for (auto [date, text] : std::initializer_list<DateCase>{{engine::DateTime::FromParts(2023, 1, 5), "January 05, 2023"},
                                                          {engine::DateTime::FromParts(2022, 8, 16), "August 16, 2022"},
                                                          {engine::DateTime::FromParts(2022, 12, 31), "December 31, 2022"},
                                                          {std::nullopt, ""}})
    EXPECT_EQ((PackageVersion{"X", "1", date}.GetFormattedDate()), text);
  struct NameCase {
    const char* name;
    const char* title;
  };
  // The runs of two and three spaces are the exact expected results, so they must not be tidied.
  // `SpineV4` stays one word, and an empty name still gives "Package".
  for (auto [name, title] : std::initializer_list<NameCase>{{"IronSourceMediation", "Iron Source Mediation Package"},
                                                          {"Kidoz Package", "Kidoz   Package"},
                                                          {"PackageKidozPackage", "Kidoz  Package"},
                                                          {"SuperAwesome", "Super Awesome Package"},
                                                          {"PipwickIntroSpineV4", "Pipwick Intro SpineV4 Package"},
                                                          {"", "Package"}})
    EXPECT_EQ(PackageVersion::GetFormattedName(name), title) << name;
  EXPECT_EQ((PackageVersion{"Kidoz SDK", "8.9.7", std::nullopt}.ToString()), "Kidoz SDK: 8.9.7 ");
}

}  // namespace
}  // namespace Pipwick
