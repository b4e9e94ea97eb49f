// The wrappers' streams and the core's Action over COM: IStreamData objects passed to
// IAlmCore::Action as VARIANTs of type VT_DISPATCH, the only type the core accepts.
#pragma once
#include <windows.h>

#include "Almacore_h.h"
#include "CoreWire.h"
#include "common/ComRef.h"

namespace CoreClient {

class ComStream : public CoreStream {
public:
    explicit ComStream(IStreamData* stream) { m_stream.Share(stream); }
    IStreamData* Get() const { return m_stream.Get(); }

    bool Clear() override;
    bool PutByte(uint8_t value) override;
    bool PutLong(int32_t value) override;
    bool PutText(const std::wstring& text) override;
    bool GetByte(uint8_t& value) override;
    bool GetLong(int32_t& value) override;
    bool GetText(std::wstring& text) override;
    bool Remaining(int32_t& bytes) override;
    bool AppendAll(CoreStream& other) override;

private:
    Calendar::ComRef<IStreamData> m_stream;
};

// Lends the shared pair, or a fresh pair made by `makeStream` while the shared one is out.
class ComCoreLink : public CoreLink {
public:
    typedef Calendar::ComRef<IStreamData> (*StreamMaker)();
    ComCoreLink(IAlmCore* core, IStreamData* in, IStreamData* out, StreamMaker makeStream)
        : m_in(in), m_out(out), m_makeStream(makeStream) {
        m_core.Share(core);
    }
    bool BorrowStreams(StreamPair& pair) override;
    void ReturnStreams(const StreamPair& pair) override;
    bool Action(int32_t code, CoreStream& in, CoreStream& out, uint32_t& status) override;

private:
    Calendar::ComRef<IAlmCore> m_core;
    ComStream m_in;
    ComStream m_out;
    StreamMaker m_makeStream;
    bool m_sharedLent = false;
};

// A VARIANT borrowing the object: nothing to clear.
VARIANT DispatchVariant(IDispatch* object);

}  // namespace CoreClient
