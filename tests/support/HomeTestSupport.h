// Running a test without a home folder in the environment, for the tests of
// where a program keeps its data (platform::UserDataFolder and
// platform::MakeUserDataFolder).
#pragma once

#include <cstdlib>
#include <string>

#include "platform/TextFiles.h"

namespace test_support {

// While it lives, HOME and XDG_DATA_HOME are unset and the program file is
// the named program in a folder that does not exist (so it cannot be
// written). At its end both variables are as they were before, set or unset,
// whatever the test did with them, also after a failed assertion, and the
// program file is the real one again.
class tWithoutHome {
public:
  explicit tWithoutHome(const std::string& program) {
    for (tVariable& v : variables_) {
      if (const char* old = std::getenv(v.name)) {
        v.value = old;
        v.set = true;
      }
      unsetenv(v.name);
    }
    platform::SetProgramFilePath("/nonexistent-folder/" + program);
  }
  ~tWithoutHome() {
    platform::SetProgramFilePath("");
    for (const tVariable& v : variables_) {
      if (v.set)
        setenv(v.name, v.value.c_str(), 1);
      else
        unsetenv(v.name);
    }
  }
  tWithoutHome(const tWithoutHome&) = delete;
  tWithoutHome& operator=(const tWithoutHome&) = delete;

private:
  struct tVariable {
    const char* name;
    std::string value;
    bool set;
  } variables_[2] = {{"HOME", "", false}, {"XDG_DATA_HOME", "", false}};
};

}  // namespace test_support
