#ifndef RILO_ITEXTFILEREADER_H
#define RILO_ITEXTFILEREADER_H

#include "rilo/IBase.h"
#include "rilo/String.h"

namespace rilo {

/// A whole text, read and decoded at once, served line by line. The slot order is fixed.
class ITextFileReader : public virtual IBase {
public:
    virtual bool hasMoreLines() = 0;
    /// Back to the first line.
    virtual void reset() = 0;
    /// The next line (an empty line is the null string); past the last line a
    /// CException "Error readline. No more lines to read".
    virtual String readLine() = 0;
    /// The lines not yet read, joined by line feeds.
    virtual String readRemaining() = 0;
    /// The number of lines of the whole text, wherever the cursor stands.
    virtual int countLines() = 0;
    /// The whole decoded text, carriage returns included.
    virtual String getText() = 0;
};

} // namespace rilo

#endif
