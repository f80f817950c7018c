/*
 * Creates the folder with mkdtemp and deletes its tree on destruction.
 */
#include "win16/backend/headless/scratch_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace win16::headless {

ScratchDirectory::ScratchDirectory(const std::string& prefix) {
    // mkdtemp overwrites the six X's in place, so pattern then holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("headless: cannot make a temporary folder " + pattern);
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    // Keeps removal errors from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace win16::headless
