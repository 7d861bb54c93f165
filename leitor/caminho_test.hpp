#pragma once
// What the tests of the helper's path open share: the skip where openat2 is
// refused, and device nodes lent to a test user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <string>

#include "por_caminho.hpp"

#define OPENAT2_OU_PULAR()                                                                   \
  do {                                                                                       \
    if (::leitor::openat2_recusado())                                                        \
      GTEST_SKIP() << "openat2 is refused here (a kernel before 5.6, or a seccomp filter), " \
                      "and the helper's path open needs it";                                 \
  } while (0)

namespace leitor {

// A device node whose owner, group, mode or ACL a test changes. Loop device
// nodes outlive the device that a test attaches and are shared with every
// other test on the machine, so the node gets back what it had on every path.
class NoEmprestado {
 public:
  explicit NoEmprestado(std::string caminho) : caminho_(std::move(caminho)) {
    ok_ = ::stat(caminho_.c_str(), &antes_) == 0;
    std::array<char, 4096> acl;
    const ssize_t n = ::getxattr(caminho_.c_str(), kAcl, acl.data(), acl.size());
    if (n > 0) acl_.assign(acl.data(), static_cast<size_t>(n));
  }
  ~NoEmprestado() {
    if (!ok_) return;
    ::removexattr(caminho_.c_str(), kAcl);
    (void)::chown(caminho_.c_str(), antes_.st_uid, antes_.st_gid);
    ::chmod(caminho_.c_str(), antes_.st_mode & 07777);
    if (!acl_.empty()) ::setxattr(caminho_.c_str(), kAcl, acl_.data(), acl_.size(), 0);
  }
  NoEmprestado(const NoEmprestado&) = delete;
  NoEmprestado& operator=(const NoEmprestado&) = delete;

  // The node with this owner, group and mode, and no ACL.
  bool dar(uid_t usuario, gid_t grupo, mode_t modo) {
    ::removexattr(caminho_.c_str(), kAcl);
    return ok_ && ::chown(caminho_.c_str(), usuario, grupo) == 0 &&
           ::chmod(caminho_.c_str(), modo) == 0;
  }

 private:
  static constexpr const char* kAcl = "system.posix_acl_access";
  std::string caminho_;
  struct stat antes_ {};
  bool ok_ = false;
  std::string acl_;
};

}  // namespace leitor
