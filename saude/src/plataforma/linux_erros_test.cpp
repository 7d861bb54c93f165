#include "linux_erros.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace saude::linux_ {
namespace {

// The codes the engine tells apart: 5 becomes "run as administrator", 2 a disk
// that is gone; the rest only reach people as the system's error text.
TEST(ErrosLinux, ErrnoViraOCodigoDoWindowsQueOMotorEspera) {
  const std::pair<int, uint32_t> casos[] = {
      {EACCES, 5},       {EPERM, 5},  {ENOENT, 2}, {ENXIO, 2},        {ENODEV, 2},
      {EINVAL, 87},      {EIO, 1117}, {ENOTTY, 1}, {EBUSY, 170},      {ENOMEDIUM, 21},
      {ETIMEDOUT, 1460}, {ENOMEM, 8}, {EROFS, 5},  {EOVERFLOW, 1117}, {ENOTEMPTY, 145},
  };
  for (auto [numero, codigo] : casos) EXPECT_EQ(erro_do_errno(numero).codigo, codigo) << numero;
}

}  // namespace
}  // namespace saude::linux_
