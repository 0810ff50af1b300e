#include "CX264MetadataWriter.h"

#include "rilo/CStringFormat.h"
#include "rilo/CURI.h"
#include "rilo/IOutStream.h"
#include "rilo/IStreamManager.h"
#include "rilo/IURI.h"
#include "rilo/String.h"

namespace tovi2 {
namespace x264 {
namespace metadata {

namespace {
// Made with the DLL's static objects.
const rilo::String metadataSuffix(L".metadata");
} // namespace

void makeMetadataRecord(unsigned char* record, bool isKeyFrame, uint64_t timestamp, uint32_t frameIndex) {
    record[0] = isKeyFrame ? 1 : 0;
    for (int i = 0; i < 8; ++i) record[1 + i] = static_cast<unsigned char>(timestamp >> (8 * i));
    for (int i = 0; i < 4; ++i) record[9 + i] = static_cast<unsigned char>(frameIndex >> (8 * i));
    for (int i = 0; i < 4; ++i) record[13 + i] = 0;
}

CX264MetadataWriter::CX264MetadataWriter(const rilo::IURI* target) {
    // The suffix goes on the path: appended after a query or fragment it would leave
    // the path, and with it the file, the target's own.
    rilo::String text = target->toString();
    int pathEnd = 0;
    while (pathEnd < text.length() && text->charAt(pathEnd) != '?' && text->charAt(pathEnd) != '#') ++pathEnd;
    rilo::CStringFormat named(rilo::String::lit("%s%s%s"));
    named << text.substring(0, pathEnd) << metadataSuffix << text.substring(pathEnd);
    m_uri = rilo::P<rilo::IURI>(new rilo::CURI(named.toString()), rilo::adoptRef);
}

CX264MetadataWriter::~CX264MetadataWriter() {}

void CX264MetadataWriter::open() {
    rilo::getStreamManager()->openOutStream(m_stream, m_uri.get(), 0, 2, false);
}

void CX264MetadataWriter::writeRecord(const unsigned char* record) {
    m_stream->writeFully(record, METADATA_RECORD_SIZE);
}

void CX264MetadataWriter::close() {
    m_stream = nullptr;
}

} // namespace metadata
} // namespace x264
} // namespace tovi2
