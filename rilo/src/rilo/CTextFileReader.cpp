/*
 * Reads a whole stream into memory, decodes it to one string and hands that string out line by
 * line. Both constructors end in load, which must set the text before it builds the line
 * enumerator over it. Reading single lines and reading the rest share this enumerator, so each
 * goes on where the other stopped until reset.
 */
#include "rilo/CTextFileReader.h"

#include "rilo/CException.h"
#include "rilo/CMemoryIOStream.h"
#include "rilo/CTextBuilder.h"
#include "rilo/IStreamManager.h"
#include "textFileDecoding.h"

namespace rilo {

CTextFileReader::CTextFileReader(const IURI* uri, int encodingChoice) {
    getStreamManager()->openInStream(source, uri, 2);
    load(encodingChoice);
}

CTextFileReader::CTextFileReader(IInStream* stream, int encodingChoice) : source(stream) {
    load(encodingChoice);
}

CTextFileReader::~CTextFileReader() {}

void CTextFileReader::load(int encodingChoice) {
    P<CMemoryIOStream> data = createMemoryIOStream(__FILE__, __LINE__, nullptr);
    // The whole input is copied first, because decoding works on one block of bytes with a known
    // size.
    data->copyFrom(source.get(), nullptr, 1024, nullptr);
    P<IMemoryBlock> block = data->getMemoryBlock();
    text = decodeTextFileBytes(block->getData(), block->getSize(), encodingChoice);
    lines = adopt(new CStringLineTokenizerEnum(text));
}

bool CTextFileReader::hasMoreLines() {
    return lines->hasMore();
}

void CTextFileReader::reset() {
    lines->reset();
}

String CTextFileReader::readLine() {
    if (!lines->hasMore()) {
        throw CException(String::lit("Error readline. No more lines to read"), String());
    }
    return lines->next();
}

String CTextFileReader::readRemaining() {
    // One buffer for all lines: joining them string by string would copy the text
    // gathered so far once per line.
    CTextBuilder gathered(CTextBuilder::Start::utf8);
    bool anyLine = false;
    while (lines->hasMore()) {
        if (gathered.length() > 0) gathered.appendChar('\n');
        String line = lines->next();
        if (!line.isNull()) {
            gathered.append(line.get());
            anyLine = true;
        }
    }
    return anyLine ? gathered.toString() : String::empty();
}

int CTextFileReader::countLines() {
    // An enumerator of its own keeps the count from moving the reading position.
    CStringLineTokenizerEnum counter(text);
    int count = 0;
    while (counter.hasMore()) {
        counter.next();
        ++count;
    }
    return count;
}

String CTextFileReader::getText() {
    return text;
}

} // namespace rilo
