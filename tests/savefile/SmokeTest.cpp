/*
 * Constructs a save file over in-memory files and recorded dialogs and expects its handle to start
 * at -1.
 */
#include <gtest/gtest.h>

#include "savefile/SaveFile.h"

TEST(Smoke, Builds) {
  karvel::MemoryFileAccess files;
  karvel::RecordingDialogs dialogs;
  karvel::SaveFile sf(files, dialogs);
  EXPECT_EQ(sf.SaveFileHandle, -1);
}
