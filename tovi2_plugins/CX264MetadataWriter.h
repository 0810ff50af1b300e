#ifndef TOVI2_X264_METADATA_CX264METADATAWRITER_H
#define TOVI2_X264_METADATA_CX264METADATAWRITER_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/P.h"

namespace rilo {
class IURI;
class IOutStream;
}

namespace tovi2 {
namespace x264 {
namespace metadata {

/// Size of one packed side-file record.
const int METADATA_RECORD_SIZE = 17;

/// Packs one record: key flag, 64-bit timestamp, 32-bit frame index, 32-bit zero,
/// all little-endian.
void makeMetadataRecord(unsigned char* record, bool isKeyFrame, uint64_t timestamp, uint32_t frameIndex);

/// Writes the side file beside an H.264 target: its URI is the target's with
/// ".metadata" appended to the path (query and fragment kept as they are).
class CX264MetadataWriter : public rilo::CObject {
public:
    explicit CX264MetadataWriter(const rilo::IURI* target);
    ~CX264MetadataWriter() override;

    /// Creates the side file anew; errors are thrown.
    void open();
    /// Appends one 17-byte record; the writer must be open.
    void writeRecord(const unsigned char* record);
    /// Lets go of the stream (the file closes with its last reference).
    void close();

    const rilo::IURI* getURI() const { return m_uri.get(); }

private:
    rilo::P<rilo::IURI> m_uri;
    rilo::P<rilo::IOutStream> m_stream;
};

} // namespace metadata
} // namespace x264
} // namespace tovi2

#endif
