#ifndef RILO_CSTRINGLOCALIZER_H
#define RILO_CSTRINGLOCALIZER_H

#include "rilo/CObject.h"
#include "rilo/CValueList.h"
#include "rilo/IMutex.h"
#include "rilo/IStringLocalizer.h"
#include "rilo/P.h"

namespace rilo {

/// Texts by exact key, with an optional parent asked for keys it does not know.
class CStringLocalizer : public CObject, public IStringLocalizer {
public:
    CStringLocalizer();
    ~CStringLocalizer() override;

    void clear() override;
    void setParent(IStringLocalizer* parent) override;
    void setText(const String& key, const String& text) override;
    String localize(const String& key, const String& defaultText) override;

private:
    CStringLocalizer(const CStringLocalizer&) = delete;
    CStringLocalizer& operator=(const CStringLocalizer&) = delete;

    P<CValueList> m_texts;
    P<IStringLocalizer> m_parent;
    P<IMutex> m_mutex;
};

} // namespace rilo

#endif
