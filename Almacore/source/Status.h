// Status codes of the core. 0 is success; Win32 error values pass through unchanged.
#pragma once
#include <cstdint>

namespace Calendar {

typedef uint32_t Status;

enum : Status {
    kOk = 0,
    kGenericFailure = 0xFFFF0000u,

    // persistence 1001-1008
    kPersistFirst = 1001,
    kPersistWrongMode = 1001,      // read from a writing medium or written to a reading one
    kPersistLoadFailed = 1002,
    kPersistSaveFailed = 1003,
    kPersistOutOfRange = 1004,     // an XML number does not fit its target
    kPersistBeginFailed = 1005,    // e.g. an XML file missing, unparsable or without "root"
    kPersistBadChecksum = 1006,
    kPersistEmptyPath = 1007,
    kPersistBadMediumType = 1008,
    kPersistLast = 1008,

    // text helpers
    kNoFolderInPath = 2031,
    kNoFileName = 2032,

    // core object and dispatch
    kUnknownAction = 2001,
    kInvalidAction = 2002,
    kNotInitialized = 2003,
    kAlreadyInitialized = 2004,
    kNoHostWindow = 2005,
    kNoEventMemory = 2008,
    kRequestNotEmpty = 2009,  // an action that takes no request was given one
    kNoModulePath = 2012,
    kBadStyleIndex = 2014,
    kEmptyHelpPath = 2029,
    kNoHelpWindow = 2030,
    // a list count in a request that the bytes after it cannot possibly hold
    kBadRequestCount = 2033,
};

}  // namespace Calendar
