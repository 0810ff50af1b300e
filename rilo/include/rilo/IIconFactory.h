#ifndef RILO_IICONFACTORY_H
#define RILO_IICONFACTORY_H

#include "rilo/IBase.h"
#include "rilo/IIcon.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/geometry.h"

namespace rilo {

/// Turns icon URIs into icons, and makes the URIs of stock and embedded icons.
/// The slot order is fixed.
class IIconFactory : public virtual IBase {
public:
    /// As createIcon, but throws CError "Error loading icon <URI>" when there is no icon.
    virtual P<IIcon> loadIcon(const IURI* uri, const Size& size) = 0;
    /// Null when the system gives no icon. The size is a request that only some kinds
    /// of icon honour.
    virtual P<IIcon> createIcon(const IURI* uri, const Size& size) = 0;
    /// A "winresicon" URI of one of the stock icons 0 to 12; any other id gives the
    /// system's default icon.
    virtual P<IURI> getStockIconURI(int id) = 0;
    /// An "embeddedresourceicon" URI carrying the picture: height rows of stride bytes
    /// (4 bytes a pixel, blue, green, red, alpha), top row first; a negative stride
    /// walks backwards from the given row.
    virtual P<IURI> createEmbeddedIconURI(const void* pixels, int stride, int height) = 0;
};

/// The process-wide icon factory, made on first use. Borrowed: no reference is added.
IIconFactory* getIconFactory();

} // namespace rilo

#endif
