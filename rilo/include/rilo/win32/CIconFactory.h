#ifndef RILO_WIN32_CICONFACTORY_H
#define RILO_WIN32_CICONFACTORY_H

#include <windows.h>
#include <commctrl.h>

#include "rilo/CObject.h"
#include "rilo/IIconFactory.h"
#include "rilo/String.h"

namespace rilo {
namespace win32 {

/// Loads icons from every kind of icon URI; one per process through getIconFactory.
/// No load shares its image with the system, since every icon destroys its handle.
class CIconFactory : public CObject, public IIconFactory {
public:
    /// vistaOrLater chooses the column of the stock icons.
    explicit CIconFactory(bool vistaOrLater);
    ~CIconFactory() override;

    P<IIcon> loadIcon(const IURI* uri, const Size& size) override;
    P<IIcon> createIcon(const IURI* uri, const Size& size) override;
    P<IURI> getStockIconURI(int id) override;
    P<IURI> createEmbeddedIconURI(const void* pixels, int stride, int height) override;

private:
    HICON loadSystemIcon(const IURI* uri) const;
    HICON loadIconFile(const IURI* uri) const;
    HICON loadResourceIcon(const IURI* uri, const Size& size) const;
    HICON loadEmbeddedIcon(const IURI* uri) const;
    HICON loadModuleResource(const IURI* uri) const;
    HICON loadHandle(const IURI* uri) const;
    HICON loadPlainFile(const IURI* uri) const;

    HIMAGELIST m_systemImageList;
    bool m_vistaOrLater;
};

/// The creator behind getIconFactory.
P<IIconFactory>& createIconFactory(P<IIconFactory>& out);

} // namespace win32
} // namespace rilo

#endif
