#ifndef TOVI2_COMMON_CPLUGINEXTENSIONS_H
#define TOVI2_COMMON_CPLUGINEXTENSIONS_H

#include <vector>

#include "rilo/CObject.h"
#include "tovi2/common/IPluginExtensions.h"

namespace tovi2 {
namespace common {

/// The extensions a plug-in offers: lower case and pairwise different when filled
/// through add; restored from the serial form as they were written.
class CPluginExtensions : public rilo::CObject, public virtual IPluginExtensions {
public:
    CPluginExtensions();
    ~CPluginExtensions() override;

    /// False (and nothing added) when the lower-cased text is already listed.
    bool add(const rilo::String& text);

    int getCount() override;
    rilo::String& get(rilo::String& out, int index) override;

    void serialize(rilo::ISerialWriter* writer) const override;
    bool deserialize(rilo::ISerialReader* reader) override;

private:
    std::vector<rilo::String> m_items;
};

} // namespace common
} // namespace tovi2

#endif
