// Every program the renderer builds also compiles for phones: each is given to the reference GLSL
// compiler (glslangValidator) exactly as GpuProgram hands it to a GLES 3.0 driver, and to a desktop
// GL 3.3 one, with its two stages linked, so a value the stages declare differently fails too.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/GpuProgram.h"
#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

struct Validation {
  bool ok = false;
  std::string output;
};

// Writes both stages as given and runs the validator on them, linked.
Validation ValidateTexts(const std::string& name, bool gles, const std::string& vertex,
                         const std::string& fragment) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("rumpus_shaders_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string base = (dir / (name + (gles ? "_es" : "_core"))).string();
  std::ofstream(base + ".vert") << vertex;
  std::ofstream(base + ".frag") << fragment;
  const std::string command =
      std::string(GLSLANG_VALIDATOR) + " -l '" + base + ".vert' '" + base + ".frag' 2>&1";
  Validation v;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) v.output += buffer;
    const int status = pclose(pipe);
    v.ok = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  std::filesystem::remove_all(dir);
  return v;
}

// Both stages as GpuProgram compiles them for a GLES (or desktop) driver.
Validation Validate(const std::string& name, bool gles, const char* defines, const char* vertex,
                    const char* fragment) {
  return ValidateTexts(name, gles, GpuProgram::StageSource(gles, defines, vertex),
                       GpuProgram::StageSource(gles, defines, fragment));
}

struct ShaderSourcesTest : ::testing::Test {
  void SetUp() override {
    if (!std::filesystem::exists(GLSLANG_VALIDATOR))
      FAIL() << "glslangValidator was not found when the build was configured (scripts/setup installs "
                "glslang-tools)";
  }
};

TEST_F(ShaderSourcesTest, EveryProgramCompilesAndLinksAsGlslEs300AndAsGlsl330) {
  for (const shaders::ProgramSource& p : shaders::kPrograms) {
    for (const bool gles : {true, false}) {
      const Validation v = Validate(p.name, gles, p.defines, p.vertex, p.fragment);
      EXPECT_TRUE(v.ok) << p.name << (gles ? " as GLSL ES 3.00" : " as GLSL 3.30") << ":\n" << v.output;
    }
  }
}

// The validator refuses what a phone's driver refuses and desktop GL lets pass: an implicit
// int-to-float conversion; a body without the precision lines the conversion adds; and, linked,
// one name of two types in the two stages.
TEST_F(ShaderSourcesTest, ShadersOnlyDesktopGlTakesFailAsGlslEs300) {
  const char* vertex = R"(
layout(location = 0) in vec3 a_position;
out vec2 v_uv;
void main() { v_uv = a_position.xy; gl_Position = vec4(a_position, 1.0); }
)";
  const char* implicitFloat = R"(
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
void main() { float one = 1; o_color = vec4(v_uv, 0.0, one); }
)";
  EXPECT_TRUE(Validate("ImplicitFloat", false, "", vertex, implicitFloat).ok) << "desktop GLSL converts";
  EXPECT_FALSE(Validate("ImplicitFloat", true, "", vertex, implicitFloat).ok);

  const shaders::ProgramSource& ui = shaders::kPrograms[shaders::kUi];
  const std::string es = "#version 300 es\n";
  EXPECT_FALSE(ValidateTexts("NoPrecision", true, es + ui.vertex, es + ui.fragment).ok)
      << "a fragment stage has no default float precision";

  const char* otherType = R"(
in vec3 v_uv;
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(v_uv, 1.0); }
)";
  EXPECT_FALSE(Validate("OtherType", true, "", vertex, otherType).ok);
}

}  // namespace
}  // namespace engine
