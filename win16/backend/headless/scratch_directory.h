// A fresh folder under the system's temporary directory, removed with
// everything in it when the object goes.
#pragma once

#include <string>

namespace win16::headless {

class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& prefix);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace win16::headless
