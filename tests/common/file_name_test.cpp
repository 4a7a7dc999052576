// Path pieces: base name, folder, extension and the path without it.
#include "common/file_name.h"

#include <gtest/gtest.h>

namespace ludrix {
namespace {

// From the cases: a bare name has the folder ".", the extension is lowercased, and a dot in a
// folder name is no extension. A leading dot counts as an extension, so "dir/.svg" keeps "dir/".
// Only the last extension is split off, a trailing dot leaves the extension empty but is cut, and
// "dir/" has an empty base name.
TEST(FileName, Pieces) {
  struct Case {
    const char* path;
    const char* base;
    const char* folder;
    const char* without_extension;
    const char* extension;
  };
  const Case cases[] = {
      {"a.xml", "a.xml", ".", "a", "xml"},
      {"/tmp/out/Compiler.java", "Compiler.java", "/tmp/out", "/tmp/out/Compiler", "java"},
      {"/a.jff", "a.jff", "/", "/a", "jff"},
      {"dir/Pic.SVG", "Pic.SVG", "dir", "dir/Pic", "svg"},
      {"dir.d/file", "file", "dir.d", "dir.d/file", ""},
      {"dir/.svg", ".svg", "dir", "dir/", "svg"},
      {"a.tar.gz", "a.tar.gz", ".", "a.tar", "gz"},
      {"name.", "name.", ".", "name", ""},
      {"dir/", "", "dir", "dir/", ""},
      {"", "", ".", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileBaseName(c.path), c.base);
    EXPECT_EQ(FileFolder(c.path), c.folder);
    EXPECT_EQ(WithoutExtension(c.path), c.without_extension);
    EXPECT_EQ(FileExtension(c.path), c.extension);
  }
}

// The project path loses its extension and gets the suffix. An empty project uses the untitled
// name as its base, and when both are empty the result is empty. A suffix starting with a dot
// simply replaces the extension.
TEST(FileName, ProposedFileName) {
  struct Case {
    const char *project, *suffix, *untitled, *expected;
  };
  const Case cases[] = {
      {"/x/g.txt", "_quenby.xml", "Grammar", "/x/g_quenby.xml"},
      {"", "_definition.txt", "Grammar", "Grammar_definition.txt"},
      {"", "_nea", "", ""},
      {"/x/r.xml", "_nea", "", "/x/r_nea"},
      {"/x.d/project", "_nea", "", "/x.d/project_nea"},  // no extension: nothing is cut off
      {"a.b.xml", ".svg", "", "a.b.svg"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProposedFileName(c.project, c.suffix, c.untitled), c.expected) << c.project;
}

}  // namespace
}  // namespace ludrix
