// The probe's child process and the answer kept for the next start, with small scripts
// standing for the program: one that answers as a machine with Mesa's llvmpipe would, one
// that fails, one that hangs.
#include "backend/sdl/RendererProbe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>

#include "platform/Paths.h"
#include "support/TempFolder.h"

namespace {

class RendererProbeTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MakeFolders(folder.path); }

  // A program that prints `answer` and ends with `status`, or (`hangs`) only waits.
  std::string Script(const std::string& name, const std::string& answer, int status = 0, bool hangs = false) {
    const std::string path = folder.Path(name);
    std::ofstream(path) << "#!/bin/sh\n"
                        << (hangs ? "exec sleep 30\n" : "") << "printf '" << answer << "'\n"
                        << "exit " << status << "\n";
    chmod(path.c_str(), 0755);
    return path;
  }
  std::string Kept() const { return folder.Path("renderer-probe.txt"); }

  TempFolder folder{"orvalith-probe"};
};

TEST_F(RendererProbeTest, TheChildsAnswerIsKeptAndReusedWhileTheMachineIsTheSame) {
  {
    backend::RendererProbe probe;
    probe.Start(Kept(), Script("llvmpipe", "found yes\\nsdl-renderer opengl\\ndevice llvmpipe (LLVM 15.0.6, 256 bits)\\n"));
    std::string source;
    const auto answer = probe.Answer(5000, &source);
    ASSERT_TRUE(answer) << source;
    EXPECT_TRUE(answer->found);
    EXPECT_EQ(answer->sdlName, "opengl");
    EXPECT_EQ(answer->device, "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_NE(source.find("probed in"), std::string::npos) << source;
    ASSERT_TRUE(platform::PathExists(Kept()));
  }
  {
    // The next start takes the kept answer: a probe that would fail is not even run.
    backend::RendererProbe probe;
    probe.Start(Kept(), Script("failing", "", 1));
    std::string source;
    const auto answer = probe.Answer(5000, &source);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->device, "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(source, "kept from an earlier start");
  }
  {
    // Kept under another key (another driver, device or setting): probed again.
    std::string text;
    {
      std::ifstream in(Kept());
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t key = text.find("key-begin\n") + 10;
    text.insert(key, "device card9 0x10de 0x2504 nvidia\n");
    std::ofstream(Kept()) << text;
    backend::RendererProbe probe;
    probe.Start(Kept(), Script("gpu", "found yes\\nsdl-renderer opengl\\ndevice NVIDIA GeForce RTX 3060/PCIe/SSE2\\n"));
    std::string source;
    const auto answer = probe.Answer(5000, &source);
    ASSERT_TRUE(answer) << source;
    EXPECT_EQ(answer->device, "NVIDIA GeForce RTX 3060/PCIe/SSE2");
    EXPECT_NE(source.find("probed in"), std::string::npos) << source;
  }
}

TEST_F(RendererProbeTest, AProbeThatFailsOrHangsGivesNoAnswerAndKeepsNothing) {
  struct Case {
    const char* name;
    int status;
    bool hangs;
    const char* sourcePart;
  } cases[] = {
      {"exits-1", 1, false, "the probe failed"},
      {"garbled", 0, false, "the probe failed"},
      {"hangs", 0, true, "the probe took over 300 ms"},
  };
  for (const Case& c : cases) {
    backend::RendererProbe probe;
    probe.Start(Kept(), Script(c.name, std::string(c.name) == "garbled" ? "what\\n" : "found yes\\n", c.status, c.hangs));
    std::string source;
    const auto from = std::chrono::steady_clock::now();
    EXPECT_FALSE(probe.Answer(300, &source)) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - from, std::chrono::seconds(10)) << c.name << ": the child was not stopped";
    EXPECT_NE(source.find(c.sourcePart), std::string::npos) << c.name << ": " << source;
    EXPECT_FALSE(platform::PathExists(Kept())) << c.name;
  }
  // A program that cannot be started at all.
  backend::RendererProbe probe;
  probe.Start(Kept(), folder.Path("missing"));
  std::string source;
  EXPECT_FALSE(probe.Answer(300, &source));
}

}  // namespace
