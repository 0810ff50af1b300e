/*
 * Keeps the extension list in the order of adding and writes it as a count followed by the
 * strings, which deserialize reads back in the same order.
 */
#include "tovi2/common/CPluginExtensions.h"

#include "rilo/stringConversions.h"

namespace tovi2 {
namespace common {

CPluginExtensions::CPluginExtensions() {}

CPluginExtensions::~CPluginExtensions() {}

// Compares the lowered text with the stored items, so after "h264" a call with "H264" returns
// false. The linear search suits a short list.
bool CPluginExtensions::add(const rilo::String& text) {
    rilo::String lowered = rilo::toWCharString(rilo::String(text->toLower()));
    for (const rilo::String& item : m_items) {
        if (item->equals(lowered.get(), 0, -1)) return false;
    }
    m_items.push_back(lowered);
    return true;
}

int CPluginExtensions::getCount() {
    return static_cast<int>(m_items.size());
}

rilo::String& CPluginExtensions::get(rilo::String& out, int index) {
    // Outside the list: the null String rather than a read past the items.
    if (index < 0 || index >= static_cast<int>(m_items.size())) {
        out = rilo::String();
    } else {
        out = m_items[index];
    }
    return out;
}

void CPluginExtensions::serialize(rilo::ISerialWriter* writer) const {
    writer->writeInt(static_cast<int>(m_items.size()));
    for (const rilo::String& item : m_items) writer->writeString(item);
}

bool CPluginExtensions::deserialize(rilo::ISerialReader* reader) {
    int count = reader->readInt();
    // Items go in directly and not through add, so their case and any duplicates are kept. A count
    // of zero or less reads nothing.
    for (int i = 0; i < count; ++i) {
        rilo::String item;
        reader->readString(item);
        m_items.push_back(item);
    }
    return true;
}

} // namespace common
} // namespace tovi2
