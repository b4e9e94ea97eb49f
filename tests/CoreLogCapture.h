// Points the core's log at a scratch folder for one test and reads back what was logged.
#pragma once
#include <string>

#include "Log.h"
#include "TestSupport.h"

namespace TestSupport {

class CoreLogCapture {
public:
    CoreLogCapture() {
        Calendar::SetCoreLogPath(m_folder / "AlmCore.log");
        Calendar::CLogManager::Instance().Reset();
    }
    ~CoreLogCapture() {
        Calendar::CLogManager::Instance().Reset();
        Calendar::SetCoreLogPath(".\\AlmCore.log");
    }
    // How many lines held for the core's log contain the text.
    int LinesWith(const std::string& text) const {
        int count = 0;
        for (const std::string& line : Calendar::CLogManager::Instance().LinesOf(Calendar::CoreLogPath()))
            if (line.find(text) != std::string::npos) ++count;
        return count;
    }

private:
    ScratchFolder m_folder;
};

}  // namespace TestSupport
