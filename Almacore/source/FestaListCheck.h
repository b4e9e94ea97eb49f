// The validation that both festival sets run before they are stored: every key valid, every
// list non-empty, every name valid, names and details free of NULs and within their byte
// limits, no two stripped names alike under one key. Every fault is logged, and the code of
// the last one is the answer.
#pragma once
#include <cstdint>
#include <string>

#include "CFestaInfosSet.h"
#include "Log.h"

namespace Calendar {

struct FestaCheckTexts {
    const char* source;  // the log's file name
    uint32_t keyLine, emptyLine, valueLine, duplicateLine;
    const char* invalidKey;    // each text is followed by ",errCode:..."
    const char* emptyList;
    const char* invalidValue;
    const char* duplicate;
};

// `keyText(key)` gives the key's fields as the log shows them ("FestaMonth=1,FestaDay=1,...").
template <class Map, class KeyText>
Status CheckFestaMap(const Map& map, const std::string& comment, const FestaCheckTexts& texts, KeyText keyText) {
    Status result = kOk;
    const char* note = comment.c_str();
    for (const auto& entry : map) {
        std::string key = keyText(entry.first);
        const FestaInfoList& festas = entry.second;
        Status status = entry.first.ValidateKey();
        if (status != kOk) {
            result = status;
            WriteLog(LogSite{texts.source, texts.keyLine}, CoreLogPath(), "%s,errCode:%u;%s;Comment:%s",
                     texts.invalidKey, status, key.c_str(), note);
        }
        if (festas.empty()) {
            result = kEmptyFestaList;
            WriteLog(LogSite{texts.source, texts.emptyLine}, CoreLogPath(), "%s,errCode:%u;%s;Comment:%s",
                     texts.emptyList, kEmptyFestaList, key.c_str(), note);
        }
        for (size_t i = 0; i < festas.size(); ++i) {
            status = festas[i].ValidateFesta();
            if (status == kOk) status = festas[i].ValidateTexts();
            if (status != kOk) {
                result = status;
                WriteLog(LogSite{texts.source, texts.valueLine}, CoreLogPath(),
                         "%s,errCode:%u;%s;FestaName=%s,StartYear=%u;Comment:%s", texts.invalidValue, status,
                         key.c_str(), festas[i].FestaName.c_str(), festas[i].StartYear, note);
            }
            std::string name = festas[i].StrippedName();
            for (size_t j = i + 1; j < festas.size(); ++j) {
                if (festas[j].StrippedName() != name) continue;
                result = kDuplicateFesta;
                WriteLog(LogSite{texts.source, texts.duplicateLine}, CoreLogPath(),
                         "%s,errCode:%u,%s;FestaName=%s,StartYear=%u;Comment:%s", texts.duplicate, kDuplicateFesta,
                         key.c_str(), festas[j].FestaName.c_str(), festas[j].StartYear, note);
                break;
            }
        }
    }
    return result;
}

}  // namespace Calendar
