#include "CFestaManager.h"

#include <exception>

#include "BinStreamMedium.h"
#include "CAlmacore.h"
#include "common/Statuses.h"
#include "FestaRowConvert.h"
#include "FilePersistence.h"
#include "Log.h"
#include "platform/Platform.h"

namespace Calendar {

namespace {

const char kFixedName[] = "Festivals";
const char kRelayName[] = "RelayFestivals";

DayFestaRow DayRowOf(const CFestaInfo& festa, uint32_t year) {
    DayFestaRow row;
    row.name = festa.FestaName;
    row.detail = festa.FestaDetail;
    row.years = festa.StartYear != 0 ? year - festa.StartYear : 0;
    return row;
}

void AppendDayRows(const FestaInfoList& festas, uint32_t year, DayFestaRows& rows) {
    for (const CFestaInfo& festa : festas) rows.push_back(DayRowOf(festa, year));
}

bool HasEntries(const CFestaInfosSet& set) { return !set.FestaInfosMap.empty(); }
bool HasEntries(const CRelayFestaInfosSet& set) { return !set.FestaInfosMap.empty(); }

}  // namespace

CFestaManager& CFestaManager::Instance() {
    static CFestaManager instance;
    return instance;
}

void CFestaManager::ResetForTesting() {
    m_core = nullptr;
    m_initialized = false;
    m_loaded = false;
    m_relayFirst = false;
    m_fixed.Reset();
    m_relay.Reset();
}

CFestaManager::ListFiles CFestaManager::FilesNamed(const char* name) const {
    ListFiles files;
    std::string folder = m_core ? m_core->GetModulePath(0) : std::string();
    if (folder.empty()) return files;
    files.xml = folder + "Data\\" + name + ".xml";
    files.data = folder + "Data\\" + name + ".dat";
    files.user = folder + "User\\" + name + ".dat";
    return files;
}

CFestaManager::ListFiles CFestaManager::FixedFiles() const { return FilesNamed(kFixedName); }
CFestaManager::ListFiles CFestaManager::RelayFiles() const { return FilesNamed(kRelayName); }

// ---- the user files -------------------------------------------------------------------------

// The user file from the shipped .dat, or from the XML form when there is no .dat; the XML form
// then also gives the missing .dat.
template <class Set>
Status CFestaManager::MakeUserFile(const ListFiles& files) {
    CFilePersistence& persistence = CFilePersistence::Instance();
    Set scratch;
    if (m_core->FileExists(files.data)) {
        Status status = persistence.Load(files.data, kMediumCheckedBinary, scratch);
        if (status != kOk) return status;
        return persistence.Save(files.user, kMediumCheckedBinary, scratch);
    }
    Status status = persistence.Load(files.xml, kMediumLenientXml, scratch);
    if (status != kOk) return status;
    if (!HasEntries(scratch)) return kNotAFestaSet;
    status = scratch.Check();
    if (status != kOk) return status;
    status = persistence.Save(files.data, kMediumCheckedBinary, scratch);
    if (status != kOk) return status;
    return persistence.Save(files.user, kMediumCheckedBinary, scratch);
}

template <class Set>
Status CFestaManager::PrepareUserFile(const ListFiles& files) {
    if (files.xml.empty()) return kEmptyFestaXmlPath;
    if (files.data.empty()) return kEmptyShippedDatPath;
    if (files.user.empty()) return kEmptyUserDatPath;
    Set scratch;
    // Present but held open by another process counts as present: it is not made again.
    if (Platform::PathExists(files.user)) return LoadUserSet(files, scratch);
    return MakeUserFile<Set>(files);
}

namespace {
// A file another process holds open for a moment (a virus scanner, a backup) is not damaged:
// it is tried again a few times over about half a second and otherwise left alone.
const int kOpenTries = 5;
const uint32_t kOpenRetryMs = 100;
// Kept copies of damaged lists are numbered ".bad", ".bad1" … ".bad99" and never replaced.
const int kMaxKeptCopies = 100;

enum ListFileRead { kListFileRead, kListFileMissing, kListFileHeld };

// The file's bytes, once it can be opened. One too large to be a list counts as read (with no
// bytes): it is damaged, not held. `error` is the system's reason for the last failed open.
ListFileRead ReadListFile(const std::string& path, ByteArray& bytes, uint32_t& error) {
    for (int tries = 1;; ++tries) {
        bool tooLarge = false;
        if (Platform::ReadWholeFile(path, bytes, kMaxStoredFileBytes, &tooLarge) || tooLarge) return kListFileRead;
        error = Platform::LastError();
        if (!Platform::PathExists(path)) return kListFileMissing;
        if (tries == kOpenTries) return kListFileHeld;
        Platform::SleepMilliseconds(kOpenRetryMs);
    }
}

// The checked binary stream of a list read into memory, as a file load decodes it.
Status DecodeCheckedList(ByteArray& bytes, CAttributeSet& set) {
    try {
        CBinStreamMedium medium(bytes, CMedium::kReading, 1);
        return set.LoadFrom(medium);
    } catch (const std::exception&) {
        return kPersistLoadFailed;
    }
}

// The first kept-copy name not taken yet; empty when all are.
std::string FreeKeptName(const std::string& path) {
    for (int i = 0; i < kMaxKeptCopies; ++i) {
        std::string name = path + ".bad" + (i ? std::to_string(i) : std::string());
        if (!Platform::PathExists(name)) return name;
    }
    return std::string();
}
}  // namespace

// Loads the user's list. One that was read and does not decode or verify (damaged, truncated,
// deleted while running) would fail every day query and every store until replaced by hand: it
// is kept beside under a name of its own, made again from the shipped list and loaded once
// more. One that cannot be opened fails the load (1002) and stays as it is.
template <class Set>
Status CFestaManager::LoadUserSet(const ListFiles& files, Set& set) {
    if (files.user.empty()) return kEmptyUserDatPath;
    ByteArray bytes;
    uint32_t error = 0;
    ListFileRead read = ReadListFile(files.user, bytes, error);
    if (read == kListFileHeld) {
        ALM_LOG("ERR:User festival file cannot be opened,errCode:%u;sysErr:%u;strFile=%s;left as it is",
                kPersistLoadFailed, error, files.user.c_str());
        return kPersistLoadFailed;
    }
    Status status = read == kListFileRead ? DecodeCheckedList(bytes, set) : kPersistLoadFailed;
    if (status == kOk) return kOk;
    set.Reset();
    std::string kept = "(missing)";
    if (read == kListFileRead) {
        kept = FreeKeptName(files.user);
        if (kept.empty() || !Platform::RenameFile(files.user, kept)) kept = "(not kept)";
    }
    ALM_LOG("ERR:User festival file unreadable,errCode:%u;strFile=%s;KeptAs:%s;made again from the shipped list", status,
            files.user.c_str(), kept.c_str());
    status = MakeUserFile<Set>(files);
    if (status != kOk) return status;
    status = CFilePersistence::Instance().Load(files.user, kMediumCheckedBinary, set);
    if (status != kOk) set.Reset();
    return status;
}

Status CFestaManager::InitStore(IAlmacore* core) {
    if (m_initialized) return kStoreInitialized;
    m_core = core;
    ListFiles fixed = FixedFiles(), relay = RelayFiles();
    if (!m_core || fixed.user.empty()) return kEmptyFestaXmlPath;
    std::string userFolder = m_core->GetModulePath(0) + "User";
    if (!Platform::DirectoryExists(userFolder)) Platform::MakeDirectory(userFolder);
    Status status = PrepareUserFile<CFestaInfosSet>(fixed);
    if (status == kOk) status = PrepareUserFile<CRelayFestaInfosSet>(relay);
    if (status != kOk) return status;
    m_initialized = true;
    m_loaded = false;
    return kOk;
}

Status CFestaManager::LoadCache() {
    if (m_loaded) return kOk;
    Status status = LoadUserSet(FixedFiles(), m_fixed);
    if (status == kOk) status = LoadUserSet(RelayFiles(), m_relay);
    if (status != kOk) {
        m_fixed.Reset();
        m_relay.Reset();
        return status;
    }
    m_loaded = true;
    return kOk;
}

Status CFestaManager::FlushCache() {
    if (!m_initialized) return kStoreNotInitialized;
    m_fixed.Reset();
    m_relay.Reset();
    m_loaded = false;
    return kOk;
}

// ---- rows -----------------------------------------------------------------------------------

template <class Set, class Rows>
Status CFestaManager::ReadRows(const ListFiles& files, int fromData, Rows& rows) {
    rows.clear();
    if (!m_initialized) return kStoreNotInitialized;
    if (!m_core) return kNoCoreObject;
    if (files.user.empty() || files.data.empty()) return kEmptyRowsPath;
    Set set;
    Status status = fromData ? CFilePersistence::Instance().Load(files.data, kMediumCheckedBinary, set)
                             : LoadUserSet(files, set);
    if (status != kOk) return status;
    AppendRowsOfMap(set.FestaInfosMap, rows);
    return kOk;
}

Status CFestaManager::GetFestaRows(int fromData, FestaRows& rows) {
    return ReadRows<CFestaInfosSet>(FixedFiles(), fromData, rows);
}

Status CFestaManager::GetRelayFestaRows(int fromData, RelayFestaRows& rows) {
    return ReadRows<CRelayFestaInfosSet>(RelayFiles(), fromData, rows);
}

// Rows come from outside: every key is checked before the user's file is even read, and the
// whole list again (names, duplicates) before anything is written. The user's Comment stays.
template <class Set, class Rows>
Status CFestaManager::WriteRows(const ListFiles& files, const Rows& rows) {
    if (!m_initialized) return kStoreNotInitialized;
    if (!m_core) return kNoCoreObject;
    if (files.user.empty()) return kEmptyRowsPath;
    for (const auto& row : rows) {
        Status status = KeyOfRow(row).ValidateKey();
        if (status != kOk) return status;
    }
    Set set;
    Status status = LoadUserSet(files, set);
    if (status != kOk) return status;
    set.FestaInfosMap.clear();
    AddRowsToMap(rows, set.FestaInfosMap);
    status = set.Check();
    if (status != kOk) return status;
    return CFilePersistence::Instance().Save(files.user, kMediumCheckedBinary, set);
}

Status CFestaManager::SetFestaRows(const FestaRows& rows) { return WriteRows<CFestaInfosSet>(FixedFiles(), rows); }

Status CFestaManager::SetRelayFestaRows(const RelayFestaRows& rows) {
    return WriteRows<CRelayFestaInfosSet>(RelayFiles(), rows);
}

// ---- day queries ----------------------------------------------------------------------------

Status CFestaManager::SolarDistance(const CSolarDate& date, const WeekPositionMap& relay,
                                    const WeekPosition& position, int32_t& distance) const {
    distance = -1;
    uint32_t year = date.Year();
    uint8_t month = date.Month(), days = 0;
    Status status = date.DaysInMonth(days);
    if (status != kOk) return status;

    CSolarDate best;
    bool found = false;
    // A key of a day the month does not have (2-30) is passed over.
    CFestaKey key(month, date.Day(), kSolarFestaType), next;
    while (m_fixed.FindNextActiveKey(year, key, next) == kOk && next.FestaMonth == month) {
        if (next.FestaDay <= days) {
            best = CSolarDate(year, month, next.FestaDay);
            found = true;
            break;
        }
        key = next;
    }
    // A place without a day this year (a fifth Friday that does not exist) is passed over.
    WeekPosition from = position, at;
    while (relay.FindNextActivePosition(year, from, at) == kOk) {
        CSolarDate candidate;
        status = at.DateOfPosition(year, candidate);
        if (status == kNoDayAtPosition) {
            from = at;
            continue;
        }
        if (status != kOk) return status;
        if (!found || candidate < best) best = candidate;
        found = true;
        break;
    }
    if (!found) return kOk;
    uint32_t between = 0;
    status = date.DaysBetween(best, between);
    if (status != kOk) return status;
    distance = static_cast<int32_t>(between);
    return kOk;
}

Status CFestaManager::GetSolarDateFestas(const CSolarDate& date, DayFestaRows& rows, int32_t& distance) {
    rows.clear();
    distance = -1;
    if (!m_initialized) return kStoreNotInitialized;
    Status status = date.Validate();
    if (status != kOk) return status;
    status = LoadCache();
    if (status != kOk) return status;

    uint32_t year = date.Year();
    CFestaKey key(date.Month(), date.Day(), kSolarFestaType);
    WeekPosition position;
    status = PositionOfDate(date, position);
    if (status != kOk) return status;
    WeekPositionMap relay;
    status = m_relay.GatherMonth(year, date.Month(), relay);
    if (status != kOk) return status;
    status = SolarDistance(date, relay, position, distance);
    if (status != kOk) return status;

    FestaInfoList fixedFestas, relayFestas;
    status = m_fixed.GetActiveFestas(year, key, fixedFestas);
    if (status != kOk && status != kNoActiveFesta) return status;
    status = relay.GetActiveFestas(year, position, relayFestas);
    if (status != kOk && status != kNoActiveFesta) return status;
    AppendDayRows(m_relayFirst ? relayFestas : fixedFestas, year, rows);
    AppendDayRows(m_relayFirst ? fixedFestas : relayFestas, year, rows);
    return rows.empty() ? Status(kNoActiveFesta) : Status(kOk);
}

// `monthDays` is the length of the date's month, read when the date was validated (and given to
// the month's last-day festivals too): both days lie in that one month of one year, so their
// distance is the difference of the days, and no lookup has to open the lunar table again
// (under Wine each opening costs about 140 us).
Status CFestaManager::LunarDistance(const CLunarDate& date, uint8_t monthDays, const CFestaInfosSet& month,
                                    int32_t& distance) const {
    distance = -1;
    // A day-30 festival in a 29-day month is passed over. The next key lies after the date's
    // own day, so the difference is never negative.
    CFestaKey key(date.Month(), date.Day(), kLunarFestaType), next;
    while (month.FindNextActiveKey(date.Year(), key, next) == kOk && next.FestaMonth == date.Month()) {
        if (next.FestaDay <= monthDays) {
            distance = static_cast<int32_t>(next.FestaDay) - date.Day();
            return kOk;
        }
        key = next;
    }
    return kOk;
}

Status CFestaManager::GetLunarDateFestas(const CLunarDate& date, DayFestaRows& rows, int32_t& distance) {
    rows.clear();
    distance = -1;
    if (!m_initialized) return kStoreNotInitialized;
    uint8_t monthDays = 0;
    Status status = date.Validate(monthDays);
    if (status != kOk) return status;
    if (date.IsLeap()) return kNoActiveFesta;  // a leap month has no fixed-date festivals
    status = LoadCache();
    if (status != kOk) return status;

    CFestaInfosSet month;
    status = m_fixed.GatherLunarMonth(date.Year(), date.Month(), 0, monthDays, month);
    if (status != kOk) return status;
    status = LunarDistance(date, monthDays, month, distance);
    if (status != kOk) return status;
    FestaInfoList festas;
    status = month.GetActiveFestas(date.Year(), CFestaKey(date.Month(), date.Day(), kLunarFestaType), festas);
    AppendDayRows(festas, date.Year(), rows);
    return status;
}

}  // namespace Calendar
