#include "backend/sdl/RendererChoice.h"

#include <gtest/gtest.h>

namespace {

using backend::RendererKind;
using backend::RendererProbeAnswer;
using backend::RendererRequest;

TEST(RendererChoiceTest, CpuRasterizersAreKnownByTheDriversOwnName) {
  struct Case {
    const char* device;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
      {"llvmpipe", true},
      {"LLVMPIPE (LLVM 17)", true},
      {"Microsoft Basic Render Driver", true},
      {"GDI Generic", true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"virgl", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(backend::IsCpuRasterizer(c.device), c.cpu) << c.device;
}

TEST(RendererChoiceTest, AutoTakesTheAcceleratedRendererOnlyWhereItIsARealDevice) {
  const RendererProbeAnswer cpu{true, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"};
  const RendererProbeAnswer gpu{true, "opengl", "Mesa Intel(R) UHD Graphics 620"};
  const RendererProbeAnswer none{false, "", ""};
  const RendererProbeAnswer unnamed{true, "direct3d11", ""};
  struct Case {
    RendererRequest request;
    std::optional<RendererProbeAnswer> answer;
    RendererKind kind;
    const char* saysPart;
  } cases[] = {
      {RendererRequest::Auto, cpu, RendererKind::Software, "draws on the CPU"},
      {RendererRequest::Auto, gpu, RendererKind::Accelerated, "UHD Graphics 620"},
      {RendererRequest::Auto, none, RendererKind::Software, "no accelerated renderer"},
      {RendererRequest::Auto, unnamed, RendererKind::Accelerated, "direct3d11"},
      {RendererRequest::Auto, std::nullopt, RendererKind::Software, "could not be probed"},
      {RendererRequest::Accelerated, cpu, RendererKind::Accelerated, "as --renderer asks"},
      {RendererRequest::Software, gpu, RendererKind::Software, "as --renderer asks"},
  };
  for (const Case& c : cases) {
    const backend::RendererChoice choice = backend::ChooseRenderer(c.request, "--renderer", c.answer, "probed in 80 ms");
    EXPECT_EQ(choice.kind, c.kind) << choice.why;
    EXPECT_NE(choice.why.find(c.saysPart), std::string::npos) << choice.why;
  }
  EXPECT_NE(backend::ChooseRenderer(RendererRequest::Auto, "", cpu, "kept from an earlier start").why.find("kept"),
            std::string::npos);
}

TEST(RendererChoiceTest, RequestsAreReadInAnyLetterCase) {
  EXPECT_EQ(backend::ParseRendererRequest("auto"), RendererRequest::Auto);
  EXPECT_EQ(backend::ParseRendererRequest("Software"), RendererRequest::Software);
  EXPECT_EQ(backend::ParseRendererRequest("ACCELERATED"), RendererRequest::Accelerated);
  EXPECT_EQ(backend::ParseRendererRequest("gpu"), std::nullopt);
  EXPECT_EQ(backend::ParseRendererRequest(""), std::nullopt);
}

TEST(RendererChoiceTest, AKeptAnswerHoldsOnlyUnderItsOwnKey) {
  const RendererProbeAnswer answer{true, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"};
  const std::string key = "sdl 2.26.5\nenv GALLIUM_DRIVER=\ndevice card0 0x1002 0x73ff amdgpu\n";
  const std::string text = backend::KeptAnswerText(key, answer);
  const std::optional<RendererProbeAnswer> back = backend::KeptAnswer(text, key);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->found);
  EXPECT_EQ(back->sdlName, "opengl");
  EXPECT_EQ(back->device, "llvmpipe (LLVM 15.0.6, 256 bits)");
  // Anything that could change the answer: another driver setting, a device more or less.
  for (const std::string& other : {std::string("sdl 2.26.5\nenv GALLIUM_DRIVER=llvmpipe\ndevice card0 0x1002 0x73ff amdgpu\n"),
                                   std::string("sdl 2.26.5\nenv GALLIUM_DRIVER=\n"),
                                   key + "device card1 0x10de 0x2504 nvidia\n", std::string()})
    EXPECT_FALSE(backend::KeptAnswer(text, other)) << other;
  // A damaged or foreign file is no answer.
  for (const std::string& bad : {std::string(), text.substr(0, text.size() / 2), std::string("found yes\n"),
                                 "orvalith renderer probe 2\n" + text.substr(text.find('\n') + 1)})
    EXPECT_FALSE(backend::KeptAnswer(bad, key)) << bad;
  // No accelerated renderer is an answer too, and a device name cannot break the lines.
  const RendererProbeAnswer odd{false, "", "two\nlines"};
  const std::optional<RendererProbeAnswer> oddBack = backend::KeptAnswer(backend::KeptAnswerText(key, odd), key);
  ASSERT_TRUE(oddBack);
  EXPECT_FALSE(oddBack->found);
  EXPECT_EQ(oddBack->device, "two lines");
}

}  // namespace
