/*
 * Builds a temporary program folder with its own Images subfolder for a test and deletes it
 * afterwards. The constructor clears any old folder of the same name, copies the PNG files except
 * those left out, and sets m_ready only at the end; the destructor removes everything, even after
 * a failed set-up.
 */
#include "ImageFolder.h"

#include <windows.h>

#include <algorithm>

#include "Driver.h"

namespace MenuTest {
namespace {

// Empties the folder first, going down into subfolders, because RemoveDirectoryW removes only
// empty ones. A folder that does not exist is no problem.
void RemoveFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolder(folder + L"\\" + name);
            } else {
                DeleteFileW((folder + L"\\" + name).c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

ImageFolder::ImageFolder(const std::wstring& name, const std::vector<std::wstring>& leftOut) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW's result already ends in a backslash. The process id keeps test processes
    // running together apart.
    m_folder = std::wstring(temp) + name + L"-" + std::to_wstring(GetCurrentProcessId());
    RemoveFolder(m_folder);
    const std::wstring source = Driver::WindowsPathOf(ALM_ASSETS_IMAGES_DIR);
    if (!CreateDirectoryW(m_folder.c_str(), nullptr) || !CreateDirectoryW((m_folder + L"\\Images").c_str(), nullptr))
        return;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((source + L"\\*.png").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    int copied = 0;
    do {
        std::wstring file = found.cFileName;
        if (std::find(leftOut.begin(), leftOut.end(), file) != leftOut.end()) continue;
        if (!CopyFileW((source + L"\\" + file).c_str(), Image(file).c_str(), FALSE)) return;
        ++copied;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    m_ready = copied > 0;
}

ImageFolder::~ImageFolder() { RemoveFolder(m_folder); }

}  // namespace MenuTest
