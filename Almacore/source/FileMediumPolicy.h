// A file policy stores one attribute set in a named file through one kind of medium.
#pragma once
#include <string>

#include "AttributeSet.h"

namespace Calendar {

class CFileMediumPolicy {
public:
    virtual Status Save(const std::string& path, const CAttributeSet& set) = 0;
    virtual Status Load(const std::string& path, CAttributeSet& set) = 0;
    virtual ~CFileMediumPolicy() {}
};

// The binary attribute stream, with or without the checksum trailer.
class CBinFileMediumPolicy : public CFileMediumPolicy {
public:
    explicit CBinFileMediumPolicy(int checksum) : m_checksum(checksum) {}
    Status Save(const std::string& path, const CAttributeSet& set) override;
    Status Load(const std::string& path, CAttributeSet& set) override;

private:
    int m_checksum;
};

}  // namespace Calendar
