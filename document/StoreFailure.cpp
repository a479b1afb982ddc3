#include "document/StoreFailure.h"

#include <cerrno>
#include <cstring>

std::string StoreFailureReason(const std::string& path, int error)
{
    // The lock is given up after a wait; flock then says it would block.
    const std::string reason = error == EWOULDBLOCK || error == EAGAIN
                                   ? std::string("another Zeltplan kept it locked")
                                   : std::string(std::strerror(error));
    return path + ": " + reason;
}
