#ifndef RILO_ISTRINGLOCALIZER_H
#define RILO_ISTRINGLOCALIZER_H

#include "rilo/IBase.h"
#include "rilo/String.h"

namespace rilo {

/// Texts for people, looked up by key ("rilo.<Class>.<Item>"), so that a translation
/// can replace the built-in wording. Keys compare exactly.
class IStringLocalizer : public virtual IBase {
public:
    virtual void clear() = 0;
    /// Asked for keys this localiser does not know; null for none.
    virtual void setParent(IStringLocalizer* parent) = 0;
    virtual void setText(const String& key, const String& text) = 0;
    virtual String localize(const String& key, const String& defaultText) = 0;
};

/// The process-wide localiser's text for key, or defaultText.
String localize(const String& key, const String& defaultText);

} // namespace rilo

#endif
