# Cross build for 64-bit ARM Linux on Debian: g++-aarch64-linux-gnu and the arm64 libraries
# installed through multiarch (dpkg --add-architecture arm64). Those live in
# /usr/lib/aarch64-linux-gnu and /usr/include/aarch64-linux-gnu, where the cross compiler looks by
# itself, so there is no sysroot. scripts/cross-test.sh installs everything and uses this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# find_library and find_package look in lib/aarch64-linux-gnu first, and never at the build
# machine's own libraries or CMake packages.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu
                      /usr/lib/x86_64-linux-gnu/cmake)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# ctest runs the programs under user-mode qemu, without -L: the multiarch libc6:arm64 provides
# /lib/ld-linux-aarch64.so.1 and /lib/aarch64-linux-gnu. With -L /usr/aarch64-linux-gnu qemu
# would take the loader of libc6-arm64-cross, another glibc build, which then finds the
# multiarch libc.so.6: that mismatched pair hangs as soon as a thread starts.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64)
# pkg-config reads the arm64 libraries' .pc files, not the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
