// The small helpers of common: replacement, the case-sensitive string list,
// recent files, environment expansion and the work folder, the updater.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "common/recent_files.h"
#include "common/replace_all.h"
#include "common/string_list_cs.h"
#include "common/updater.h"
#include "common/work_folder.h"

namespace ludrix {
namespace {

// Matching runs left to right without overlaps ("aaa" gives "ba"). Inserted text is not searched
// again, so "aaaa" with "a" to "aa" gives eight letters. An empty search leaves the text
// unchanged.
TEST(ReplaceAll, Cases) {
  struct Case {
    const char *text, *search, *replacement, *expected;
  };
  const Case cases[] = {
      {"aaa", "aa", "b", "ba"},        {"abcabc", "b", "", "acac"}, {"abc", "", "x", "abc"},
      {"aaaa", "a", "aa", "aaaaaaaa"}, {"", "a", "b", ""},          {"xyz", "q", "r", "xyz"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceAll(c.text, c.search, c.replacement), c.expected) << c.text;
}

// IndexOf compares case-sensitively and, for a duplicate, returns the first index.
TEST(StringListCS, IndexOfIsExactAndFindsTheFirst) {
  TStringListCS list;
  list.Add("Abc");
  list.Add("x");
  list.Add("Abc");
  EXPECT_EQ(list.IndexOf("Abc"), 0);
  EXPECT_EQ(list.IndexOf("abc"), -1);
  EXPECT_EQ(list.IndexOf("x"), 1);
}

// The store holds LastFile1 to LastFile5. An existing path moves to the front with the others
// keeping their order, and a new path pushes out the last. Reading a fresh list back shows each
// update is written to the store.
TEST(RecentFiles, MovesAnExistingEntryUpAndPushesNewOnesIn) {
  MemorySettingsStore store;
  for (int i = 1; i <= 5; ++i) store.values["LastFile" + std::to_string(i)] = "f" + std::to_string(i);
  struct Case {
    const char* path;
    std::array<std::string, 5> expected;
  };
  const Case cases[] = {
      {"f1", {"f1", "f2", "f3", "f4", "f5"}},   {"f2", {"f2", "f1", "f3", "f4", "f5"}},
      {"f3", {"f3", "f1", "f2", "f4", "f5"}},   {"f5", {"f5", "f1", "f2", "f3", "f4"}},
      {"new", {"new", "f1", "f2", "f3", "f4"}},
  };
  for (const Case& c : cases) {
    // Each case works on its own copy, so one case's update does not affect the next.
    MemorySettingsStore s = store;
    RecentFiles recent;
    // Updating with no path only loads the entries from the store.
    recent.Update(s, std::nullopt);
    recent.Update(s, std::string(c.path));
    EXPECT_EQ(recent.Entries(), c.expected) << c.path;
    RecentFiles reread;
    reread.Load(s);
    EXPECT_EQ(reread.Entries(), c.expected) << c.path;
  }
}

// An empty store gives "" entries. With a read-only store the new path is still kept in memory,
// but nothing is written.
TEST(RecentFiles, StartsEmptyAndSurvivesAReadOnlyStore) {
  MemorySettingsStore store;
  store.read_only = true;
  RecentFiles recent;
  recent.Update(store, std::nullopt);
  EXPECT_EQ(recent.Entry(0), "");
  recent.Update(store, std::string("a.xml"));
  EXPECT_EQ(recent.Entry(0), "a.xml");
  EXPECT_TRUE(store.values.empty());
}

TEST(WorkFolder, ExpandsVariablesAndFallsBack) {
  setenv("LUDRIX_TEST_VAR", "value", 1);
  unsetenv("LUDRIX_TEST_UNSET");
  // Surrounding blanks are trimmed, and both $NAME and ${NAME} are expanded. An unset variable and
  // a "$" followed by no name are left as written.
  EXPECT_EQ(ExpandEnvironment("  $LUDRIX_TEST_VAR/x "), "value/x");
  EXPECT_EQ(ExpandEnvironment("${LUDRIX_TEST_VAR}y"), "valuey");
  EXPECT_EQ(ExpandEnvironment("$LUDRIX_TEST_UNSET/x"), "$LUDRIX_TEST_UNSET/x");
  EXPECT_EQ(ExpandEnvironment("a$ b$"), "a$ b$");

  auto base = std::filesystem::temp_directory_path() / "ludrix_wf_test";
  std::filesystem::remove_all(base);
  std::string saved_xdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
  // The work folder is XDG_DATA_HOME/Ludrix/, and it is created.
  EXPECT_EQ(FindWorkFolder("/opt/x/bin"), (base / "data" / "Ludrix").string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(base / "data" / "Ludrix"));

  // A data folder that cannot be created falls back to the temporary folder.
  std::filesystem::create_directories(base);
  {
    // A plain file where XDG_DATA_HOME points makes the data folder impossible to create.
    std::FILE* f = std::fopen((base / "file").c_str(), "w");
    std::fclose(f);
  }
  setenv("XDG_DATA_HOME", (base / "file").c_str(), 1);
  setenv("TMPDIR", (base / "tmp").c_str(), 1);
  EXPECT_EQ(FindWorkFolder("/opt/x/bin"), (base / "tmp" / "Ludrix").string() + "/");
  setenv("TMPDIR", (base / "file").c_str(), 1);
  // When the temporary folder also fails, the result is "../Temp/" beside the given program
  // folder, left unnormalised.
  EXPECT_EQ(FindWorkFolder("/opt/x/bin"), "/opt/x/bin/../Temp/");

  // The environment is restored so later tests see it unchanged.
  if (saved_xdg.empty())
    unsetenv("XDG_DATA_HOME");
  else
    setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
  unsetenv("TMPDIR");
  std::filesystem::remove_all(base);
}

TEST(WorkFolder, DataAndHelpersOfTheBuildTreeAndOfAnInstallation) {
  const auto base = std::filesystem::temp_directory_path() / "ludrix_install_test";
  std::filesystem::remove_all(base);
  const std::string bin = (base / "usr" / "bin").string() + "/";
  std::filesystem::create_directories(bin);
  // the build tree: everything beside the program
  EXPECT_EQ(DataFolder(bin), bin);
  EXPECT_EQ(HelperFolder(bin), bin);
  // an installation: share/ludrix and libexec/ludrix of the same prefix
  std::filesystem::create_directories(base / "usr" / "share" / "ludrix");
  std::filesystem::create_directories(base / "usr" / "libexec" / "ludrix");
  EXPECT_EQ(DataFolder(bin), (base / "usr" / "share" / "ludrix").string() + "/");
  EXPECT_EQ(HelperFolder(bin), (base / "usr" / "libexec" / "ludrix").string() + "/");
  // A program folder given without its trailing slash gives the same result.
  EXPECT_EQ(DataFolder((base / "usr" / "bin").string()), DataFolder(bin));  // with or without the slash
  // the override the tests use wins over both
  const char* saved = getenv("LUDRIX_DATA_DIR");
  const std::string saved_value = saved ? saved : "";
  // LUDRIX_DATA_DIR is returned with a slash appended, even though it is set without one.
  setenv("LUDRIX_DATA_DIR", (base / "elsewhere").c_str(), 1);
  EXPECT_EQ(DataFolder(), (base / "elsewhere").string() + "/");
  if (saved)
    setenv("LUDRIX_DATA_DIR", saved_value.c_str(), 1);
  else
    unsetenv("LUDRIX_DATA_DIR");
  std::filesystem::remove_all(base);
}

TEST(Updater, StartsOnlyWhenPresent) {
  auto base = std::filesystem::temp_directory_path() / "ludrix_updater_test";
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base / "bin");
  // The updater is looked for beside the bin folder, not inside it. With no file there, nothing
  // starts.
  EXPECT_FALSE(StartUpdater((base / "bin").string()));
  auto updater = base / "Ludrix_up_date";
  {
    std::FILE* f = std::fopen(updater.c_str(), "w");
    // The script writes its first argument to "ran" in its own folder, which proves it actually
    // ran.
    std::fputs("#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/ran\"\n", f);
    std::fclose(f);
  }
  // Without the owner's execute bit the script could not be run.
  std::filesystem::permissions(updater, std::filesystem::perms::owner_all);
  EXPECT_TRUE(StartUpdater((base / "bin").string()));
  // This waits up to 100 × 20 ms = 2 s, allowing for the script finishing after StartUpdater has
  // returned.
  for (int i = 0; i < 100 && !std::filesystem::exists(base / "ran"); ++i) usleep(20000);
  EXPECT_TRUE(std::filesystem::exists(base / "ran"));
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace ludrix
