// SPDX-License-Identifier: GPL-3.0-or-later
// One suite for every implementation of the file seam: the files of the
// system and the files in memory that the other tests use must behave alike,
// or a test in memory proves nothing about the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/TemporaryFolder.h"
#include "savefile/FileAccess.h"
#include "savefile/SystemFiles.h"
#include "testing/MemoryFileAccess.h"

namespace karvel {
namespace {

using Bytes = std::vector<uint8_t>;

// The real files, in a folder of their own.
struct RealFiles {
  SystemFiles files;
  std::filesystem::path dir;
  RealFiles() { dir = fixtures::MakeTemporaryFolder("karvel-seam"); }
  ~RealFiles() { std::filesystem::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  void Put(const std::string& name, const Bytes& bytes) {
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  Bytes Get(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  // Windows gives a symbolic link only to administrators and developers
  // (wine not at all): false when none could be made.
  bool Link(const std::string& name, const std::string& target) {
    std::error_code ec;
    std::filesystem::create_symlink(Path(target), Path(name), ec);
    return !ec;
  }
#ifndef _WIN32
  static constexpr bool kSharingShows = true;
  void Share(const std::string& name) {
    std::filesystem::permissions(Path(name), std::filesystem::perms::group_write,
                                 std::filesystem::perm_options::add);
  }
#else
  // Who else may write a file is the folder's access list's to say.
  static constexpr bool kSharingShows = false;
  void Share(const std::string&) {}
#endif
  static bool ReplacesOpenNames() {
    return !fixtures::UnderWine();
  }
  void SecondName(const std::string& name, const std::string& second) {
    std::filesystem::create_hard_link(Path(name), Path(second));
  }
};

struct FilesInMemory {
  MemoryFileAccess files;
  std::string Path(const std::string& name) const { return "/saves/" + name; }
  void Put(const std::string& name, const Bytes& bytes) {
    files.files[Path(name)] = bytes;
    files.SetModified(Path(name), files.clockNs);
  }
  Bytes Get(const std::string& name) { return files.files[Path(name)]; }
  bool Exists(const std::string& name) const { return files.files.count(Path(name)) == 1; }
  bool Link(const std::string& name, const std::string& target) {
    files.files[Path(name)] = files.files[Path(target)];
    files.attributes[Path(name)].symlink = true;
    return true;
  }
  static constexpr bool kSharingShows = true;
  static bool ReplacesOpenNames() { return true; }
  void Share(const std::string& name) { files.attributes[Path(name)].othersMayWrite = true; }
  void SecondName(const std::string& name, const std::string&) {
    files.attributes[Path(name)].links = 2;
  }
};

template <typename T>
class FileSeam : public ::testing::Test {
 protected:
  T world;
  // Returns the interface, so the tests can call only what both implementations share. The world
  // is built anew for each test.
  FileAccess& files() { return world.files; }
};
using Implementations = ::testing::Types<RealFiles, FilesInMemory>;
TYPED_TEST_SUITE(FileSeam, Implementations);

TYPED_TEST(FileSeam, ReadsWritesAndSeeksAsTheSystemDoes) {
  auto& w = this->world;
  FileAccess& f = this->files();
  EXPECT_EQ(f.Open(w.Path("none.svg"), OpenMode::ReadOnly), -1);
  // Both implementations must give the system's own wording for the error, not just the same
  // return value.
  EXPECT_EQ(f.LastError(), "No such file or directory");
  w.Put("hero.svg", {1, 2, 3, 4, 5});
  const int32_t h = f.Open(w.Path("hero.svg"), OpenMode::ReadWrite);
  ASSERT_GE(h, 0);
  uint8_t buffer[8] = {};
  EXPECT_EQ(f.Seek(h, 3), 3);
  // Five bytes less the offset of 3 leaves two, 4 and 5, although eight were asked for.
  EXPECT_EQ(f.Read(h, buffer, 8), 2) << "a read at the end is short";
  EXPECT_EQ(buffer[0], 4);
  EXPECT_EQ(f.Read(h, buffer, 8), 0);
  EXPECT_EQ(f.Seek(h, 1), 1);
  const uint8_t nine[2] = {9, 9};
  // Overwrites offsets 1 and 2, giving 1, 9, 9, 4, 5; the cut to four bytes below then drops the
  // 5.
  EXPECT_EQ(f.Write(h, nine, 2), 2);
  EXPECT_TRUE(f.Flush(h));
  FileIdentity id;
  int64_t size = 0;
  ASSERT_TRUE(f.Identify(h, id, size));
  EXPECT_EQ(size, 5);
  EXPECT_TRUE(f.Truncate(h, 4));
  ASSERT_TRUE(f.Identify(h, id, size));
  EXPECT_EQ(size, 4);
  FileIdentity byPath;
  ASSERT_TRUE(f.IdentifyPath(w.Path("hero.svg"), byPath));
  EXPECT_EQ(byPath, id);
  EXPECT_TRUE(f.Close(h));
  EXPECT_EQ(w.Get("hero.svg"), (Bytes{1, 9, 9, 4}));
}

TYPED_TEST(FileSeam, NewFilesRenamesAndRemovals) {
  auto& w = this->world;
  if (!w.ReplacesOpenNames()) GTEST_SKIP() << fixtures::kWineKeepsOpenNames;
  FileAccess& f = this->files();
  w.Put("hero.svg", {1});
  const int32_t h = f.Open(w.Path("hero.svg"), OpenMode::ReadOnly);
  ASSERT_GE(h, 0);
  // A new file is only made where there is none.
  EXPECT_EQ(f.CreateNew(w.Path("hero.svg")), -1);
  EXPECT_EQ(f.LastError(), "File exists");
  const int32_t out = f.CreateNew(w.Path("hero.svg.ba~"));
  ASSERT_GE(out, 0);
  const uint8_t seven = 7;
  EXPECT_EQ(f.Write(out, &seven, 1), 1);
  EXPECT_TRUE(f.MatchOwnership(h, out));
  EXPECT_TRUE(f.Flush(out));
  EXPECT_TRUE(f.Close(out));
  EXPECT_TRUE(w.Exists("hero.svg.ba~"));
  // A rename over a file replaces it; the open handle keeps the old one,
  // which the path no longer names.
  FileIdentity before, after, open;
  int64_t size = 0;
  ASSERT_TRUE(f.IdentifyPath(w.Path("hero.svg"), before));
  EXPECT_TRUE(f.Rename(w.Path("hero.svg.ba~"), w.Path("hero.svg")));
  EXPECT_TRUE(f.FlushFolder(w.Path("hero.svg")));
  ASSERT_TRUE(f.IdentifyPath(w.Path("hero.svg"), after));
  ASSERT_TRUE(f.Identify(h, open, size));
  EXPECT_NE(after, before);
  EXPECT_EQ(open, before);
  EXPECT_EQ(w.Get("hero.svg"), Bytes{7});
  EXPECT_FALSE(w.Exists("hero.svg.ba~"));
  EXPECT_TRUE(f.Remove(w.Path("hero.svg")));
  EXPECT_FALSE(f.Remove(w.Path("hero.svg")));
  EXPECT_FALSE(f.IdentifyPath(w.Path("hero.svg"), after));
  EXPECT_TRUE(f.Close(h));
}

TYPED_TEST(FileSeam, AReadOnlyOpenCannotWriteAndTheLockComesAndGoes) {
  auto& w = this->world;
  FileAccess& f = this->files();
  w.Put("hero.svg", {1, 2});
  const int32_t h = f.Open(w.Path("hero.svg"), OpenMode::ReadOnly);
  ASSERT_GE(h, 0);
  const uint8_t b = 5;
  // A refused write returns -1, not a count of 0, and the bytes read back at the end must be the
  // original two.
  EXPECT_EQ(f.Write(h, &b, 1), -1);
  EXPECT_TRUE(f.Lock(h, 0));
  f.Unlock(h);
  EXPECT_TRUE(f.Lock(h, 100));
  f.Unlock(h);
  EXPECT_TRUE(f.Close(h));
  EXPECT_EQ(w.Get("hero.svg"), (Bytes{1, 2}));
}

// What the checks of a record beside the savefile rest on: a link there is
// not opened, and the status of what is opened says whose it is and who
// else may write it.
TYPED_TEST(FileSeam, WhatIsBesideTheFileIsOpenedWithoutFollowingALink) {
  auto& w = this->world;
  FileAccess& f = this->files();
  w.Put("hero.svg", {1, 2, 3});
  w.Put("hero.svg.jnl", {4, 5});
  if (w.Link("hero.svg.bak", "hero.svg")) {
    EXPECT_EQ(f.OpenNoFollow(w.Path("hero.svg.bak")), FileAccess::kSymbolicLink);
    EXPECT_EQ(f.LastError(), "Too many levels of symbolic links");
  }
  EXPECT_EQ(f.OpenNoFollow(w.Path("none.jnl")), FileAccess::kNoFile);
  EXPECT_EQ(f.LastError(), "No such file or directory");

  const int32_t h = f.OpenNoFollow(w.Path("hero.svg.jnl"));
  ASSERT_GE(h, 0);
  FileStatus status;
  ASSERT_TRUE(f.Status(h, status));
  EXPECT_TRUE(status.regular);
  EXPECT_TRUE(status.ownedByUser);
  EXPECT_FALSE(status.othersMayWrite);
  EXPECT_EQ(status.links, 1u);
  EXPECT_EQ(status.size, 2);
  EXPECT_GT(status.modifiedNs, 0);
  uint8_t two[2] = {};
  EXPECT_EQ(f.Read(h, two, 2), 2);
  EXPECT_EQ(f.Write(h, two, 2), -1) << "opened for reading only";
  EXPECT_TRUE(f.Close(h));

  w.Share("hero.svg.jnl");
  w.SecondName("hero.svg.jnl", "other");
  const int32_t again = f.OpenNoFollow(w.Path("hero.svg.jnl"));
  ASSERT_GE(again, 0);
  ASSERT_TRUE(f.Status(again, status));
  EXPECT_EQ(status.othersMayWrite, w.kSharingShows);
  EXPECT_EQ(status.links, 2u);
  EXPECT_TRUE(f.Close(again));
}

}  // namespace
}  // namespace karvel
