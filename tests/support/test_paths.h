#pragma once
// The source and build folders of the tree under test. They are compiled into one small file in
// the build folder (cmake/test_paths.cpp.in), not into every test object, so that a test's object
// is the same in every clone and the compiler cache can give it to the next clone.
namespace tests {
const char* sourceDir();
const char* binaryDir();
}  // namespace tests

#define VUDADI_SOURCE_DIR (::tests::sourceDir())
#define VUDADI_BINARY_DIR (::tests::binaryDir())
