// Turns the XML forms of the shipped festival lists into Data\Festivals.dat and
// Data\RelayFestivals.dat with the core's own records and binary stream, after the same
// Check that the store runs before it stores a list, then reads each file back.
//   festa_data_build XML_FOLDER DATA_FOLDER
#include <cstdio>
#include <string>

#include "CFestaInfosSet.h"
#include "CRelayFestaInfosSet.h"
#include "FilePersistence.h"

using namespace Calendar;

namespace {

int Fail(const std::string& message, Status status) {
    std::fprintf(stderr, "festa_data_build: %s (status %u)\n", message.c_str(), status);
    return 1;
}

template <class Set>
int Build(const std::string& xmlPath, const std::string& datPath) {
    Set set;
    Status status = CFilePersistence::Instance().Load(xmlPath, kMediumLenientXml, set);
    if (status != kOk) return Fail("cannot read " + xmlPath, status);
    if (set.FestaInfosMap.empty()) return Fail(xmlPath + " holds no festival", status);
    if ((status = set.Check()) != kOk) return Fail(xmlPath + " fails the check", status);
    if ((status = CFilePersistence::Instance().Save(datPath, kMediumCheckedBinary, set)) != kOk)
        return Fail("cannot write " + datPath, status);
    Set back;
    if ((status = CFilePersistence::Instance().Load(datPath, kMediumCheckedBinary, back)) != kOk)
        return Fail("cannot read back " + datPath, status);
    if (back.FestaInfosMap.size() != set.FestaInfosMap.size() || back.Comment != set.Comment)
        return Fail(datPath + " reads back differently", status);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: festa_data_build XML_FOLDER DATA_FOLDER", 0);
    const std::string xml = std::string(argv[1]) + "/", data = std::string(argv[2]) + "/";
    if (int failed = Build<CFestaInfosSet>(xml + "Festivals.xml", data + "Festivals.dat")) return failed;
    return Build<CRelayFestaInfosSet>(xml + "RelayFestivals.xml", data + "RelayFestivals.dat");
}
