#pragma once
// The engine speaks Windows error codes (plataforma.hpp); the Linux layer turns
// every errno into one of them here, in one table, so that "access denied"
// means the same thing whether an open or a device command refused it.
#include "saude/retorno.hpp"

namespace saude::linux_ {

// errno -> Windows error code:
//
//   EACCES, EPERM, EROFS, EISDIR      5     ERROR_ACCESS_DENIED (no rights: not root)
//   ENOENT, ENXIO, ENODEV             2     ERROR_FILE_NOT_FOUND (no such disk)
//   ENOTDIR                           3     ERROR_PATH_NOT_FOUND
//   EMFILE, ENFILE                    4     ERROR_TOO_MANY_OPEN_FILES
//   ENOMEM                            8     ERROR_NOT_ENOUGH_MEMORY
//   ENOMEDIUM                         21    ERROR_NOT_READY (card reader without a card)
//   EOPNOTSUPP                        50    ERROR_NOT_SUPPORTED
//   ENOSPC, EDQUOT                    112   ERROR_DISK_FULL
//   ENOTEMPTY                         145   ERROR_DIR_NOT_EMPTY
//   EINVAL, ENAMETOOLONG, EFAULT      87    ERROR_INVALID_PARAMETER
//   EBUSY                             170   ERROR_BUSY
//   ETIMEDOUT                         1460  ERROR_TIMEOUT
//   ENOTTY, ENOSYS                    1     ERROR_INVALID_FUNCTION (the driver has no such
//                                           command, as Windows answers an unknown control)
//   EIO and anything else             1117  ERROR_IO_DEVICE
ErroSo erro_do_errno(int numero);

}  // namespace saude::linux_
