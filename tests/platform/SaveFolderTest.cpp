#include <gtest/gtest.h>

#include <string>

#include "platform/SaveFolder.h"

namespace {

using platform::SaveFolder;

TEST(SaveFolder, FollowsTheXdgConventionAndSaysWhyThereIsNone) {
  const struct {
    const char* dataHome;
    const char* home;
    const char* folder;
    const char* problem;
  } cases[] = {
      {"/data", "/home/p", "/data/Quillory/Orvalith/", ""},
      {"/data/", "/home/p", "/data/Quillory/Orvalith/", ""},
      {nullptr, "/home/p", "/home/p/.local/share/Quillory/Orvalith/", ""},
      // An empty value means unset, and a relative one is to be ignored, by the convention.
      {"", "/home/p", "/home/p/.local/share/Quillory/Orvalith/", ""},
      {"data", "/home/p/", "/home/p/.local/share/Quillory/Orvalith/", ""},
      {"/data", nullptr, "/data/Quillory/Orvalith/", ""},
      {nullptr, nullptr, "", "neither XDG_DATA_HOME nor HOME names a folder"},
      {"", "", "", "neither XDG_DATA_HOME nor HOME names a folder"},
      {nullptr, "home", "", "HOME is not an absolute path: home"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    const SaveFolder found = SaveFolder::Resolve(c.dataHome, c.home);
    EXPECT_EQ(found.folder, c.folder);
    EXPECT_EQ(found.problem, c.problem);
  }
}

}  // namespace
