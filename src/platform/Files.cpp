#include "platform/Files.h"

#include <cstdio>

namespace pt {

bool AppendToFile(const std::string& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace pt
