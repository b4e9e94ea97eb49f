// A scratch program folder holding a copy of the generated Images\ (optionally without some
// files), under a name that may hold Chinese characters and blanks.
#pragma once
#include <string>
#include <vector>

namespace MenuTest {

class ImageFolder {
public:
    ImageFolder(const std::wstring& name, const std::vector<std::wstring>& leftOut = {});
    ~ImageFolder();
    bool Ready() const { return m_ready; }
    // The program folder, without a trailing separator.
    const std::wstring& Folder() const { return m_folder; }
    std::wstring Image(const std::wstring& file) const { return m_folder + L"\\Images\\" + file; }

private:
    std::wstring m_folder;
    bool m_ready = false;
};

}  // namespace MenuTest
