#pragma once

// The C library's own file-system calls, for the tests whose executables the linker builds with
// --wrap (tests/CMakeLists.txt): their __wrap_x stands in for x and calls __real_x, the real one.

#include <sys/stat.h>
#include <sys/types.h>

extern "C" {
int __real_open(const char *path, int flags, ...);
ssize_t __real_write(int fd, const void *data, size_t size);
ssize_t __real_read(int fd, void *data, size_t size);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char *from, const char *to);
int __real_renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags);
int __real_link(const char *from, const char *to);
int __real_unlink(const char *path);
int __real_syncfs(int fd);
int __real_fchmod(int fd, mode_t mode);
int __real_fstat(int fd, struct stat *buf);
int __real_stat(const char *path, struct stat *buf);
}
