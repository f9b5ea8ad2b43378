// Acting as a user that the password database does not know, for the tests
// of what a program does without a home folder (platform::UserDataFolder).
#pragma once

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

namespace test_support {

// While it lives, the process acts as a user without an entry in the
// password database: effective user and group kUnknownUserId, as root can,
// and root again at its end. Active() is false where the process is not
// root or the database knows the number; the test then skips.
class tActingAsUnknownUser {
public:
  static constexpr uid_t kUnknownUserId = 54321;

  tActingAsUnknownUser() {
    if (geteuid() != 0 || getpwuid(kUnknownUserId) != nullptr) return;
    group_ = getegid();
    if (setegid(kUnknownUserId) != 0) return;
    if (seteuid(kUnknownUserId) != 0) {
      (void)setegid(group_);
      return;
    }
    active_ = true;
  }
  ~tActingAsUnknownUser() {
    if (!active_) return;
    (void)seteuid(0);
    (void)setegid(group_);
  }
  tActingAsUnknownUser(const tActingAsUnknownUser&) = delete;
  tActingAsUnknownUser& operator=(const tActingAsUnknownUser&) = delete;

  bool Active() const { return active_; }

private:
  bool active_ = false;
  gid_t group_ = 0;
};

}  // namespace test_support
