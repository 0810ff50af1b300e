#ifndef RILO_CURIERROR_H
#define RILO_CURIERROR_H

#include "rilo/CError.h"
#include "rilo/P.h"
#include "rilo/PFrail.h"

namespace rilo {

class IURI;

/// An error about a URI; "%URI%" in the message becomes the URI's text, or
/// "<uri unknown>" without one. With a message and a URI the error keeps a copy of it.
class CURIError : public CError {
public:
    CURIError(const String& message, const PFrail<const IURI>& uri);
    CURIError(const CURIError& other);
    ~CURIError() override;

    /// The kept URI, or null.
    virtual P<IURI> getURI() const;

protected:
    /// For subclasses that build their own texts: "Error" / "Unspecified error", no URI.
    CURIError();
    /// Keeps a copy of the URI (none for null).
    void keepURI(const IURI* uri);
    /// The description of the subclasses' own texts: without when there is no URI, else
    /// before, the URI's text, after.
    void describeAround(const IURI* uri, const String& without, const String& before, const char* after);

    P<IURI> m_uri;
};

/// The text that stands for a URI in messages: its own text, or "<uri unknown>".
String describeURI(const IURI* uri);

} // namespace rilo

#endif
