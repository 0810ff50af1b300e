#ifndef RILO_CTEXTFILEREADER_H
#define RILO_CTEXTFILEREADER_H

#include "rilo/CObject.h"
#include "rilo/CStringLineTokenizerEnum.h"
#include "rilo/IInStream.h"
#include "rilo/ITextFileReader.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// Reads a whole file or stream at construction and decodes it: by its byte-order
/// mark when it has one, else by the encoding choice (0 code page, 1 Latin-1,
/// 2 UTF-8, 3 UTF-16LE, 4 UTF-32LE, any other as 0). UTF-8, UTF-16 and UTF-32
/// marks are decoded as they announce; the other Unicode signatures are skipped
/// and the rest read as UTF-8. The source stays referenced, never closed.
class CTextFileReader : public CObject, public virtual ITextFileReader {
public:
    /// Opens the URI through the stream manager (share mode 2).
    CTextFileReader(const IURI* uri, int encodingChoice);
    /// Reads the stream from its current position to its end.
    CTextFileReader(IInStream* stream, int encodingChoice);
    ~CTextFileReader() override;

    CTextFileReader(const CTextFileReader&) = delete;
    CTextFileReader& operator=(const CTextFileReader&) = delete;

    bool hasMoreLines() override;
    void reset() override;
    String readLine() override;
    String readRemaining() override;
    int countLines() override;
    String getText() override;

private:
    void load(int encodingChoice);

    String text;
    P<IInStream> source;
    P<CStringLineTokenizerEnum> lines;
};

} // namespace rilo

#endif
