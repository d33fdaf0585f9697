#!/usr/bin/python3
"""A folder served by a process of its own: a read-only copy of <source> mounted at <mountpoint>
through FUSE. Stopping this process (SIGSTOP) makes every listing, check and read of the mount
wait, as a school server that stopped answering does; SIGCONT lets them go on.
Usage: slow_folder_fuse.py <source> <mountpoint>   (runs in the foreground until unmounted)"""
import errno
import os
import sys

import fusepy


class Mirror(fusepy.Operations):
    def __init__(self, source):
        self.source = source

    def _full(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def getattr(self, path, fh=None):
        try:
            st = os.lstat(self._full(path))
        except OSError as e:
            raise fusepy.FuseOSError(e.errno)
        keys = ("st_mode", "st_nlink", "st_size", "st_uid", "st_gid", "st_atime", "st_mtime", "st_ctime")
        return {k: getattr(st, k) for k in keys}

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self._full(path))

    def open(self, path, flags):
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise fusepy.FuseOSError(errno.EROFS)
        return os.open(self._full(path), os.O_RDONLY)

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def release(self, path, fh):
        os.close(fh)


if __name__ == "__main__":
    fusepy.FUSE(Mirror(sys.argv[1]), sys.argv[2], foreground=True, nothreads=True, ro=True)
