// Helpers shared by the tests of both builds.
#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TestSupport {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// path() ends in the native separator, like the core's program folder.
class ScratchFolder {
public:
    ScratchFolder() {
        static std::atomic<unsigned> counter{0};
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_path = std::filesystem::temp_directory_path() /
                 ("alm-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string path() const { return m_path.string() + static_cast<char>(std::filesystem::path::preferred_separator); }
    std::string operator/(const std::string& name) const { return path() + name; }

private:
    std::filesystem::path m_path;
};

inline std::vector<unsigned char> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadFileText(const std::string& path) {
    std::vector<unsigned char> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

inline void WriteFileText(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

#ifdef ALM_SOURCE_DIR
// Copies the shipped files of data/Data/ into <programFolder>Data\, so that the core can start
// on a scratch program folder (the hotkey manager needs the default hotkeys).
inline void InstallShippedData(const std::string& programFolder) {
    std::filesystem::path target = std::filesystem::path(programFolder) / "Data";
    std::filesystem::create_directories(target);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ALM_SOURCE_DIR) / "data" / "Data"))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), target / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
}
#endif

}  // namespace TestSupport
