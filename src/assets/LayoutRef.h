#pragma once

#include "assets/LayoutCache.h"
#include "core/String.h"

// One scene's counted hold on a layout of a layout cache. It reads as that layout, or as an empty one while
// it holds none, and gives it back when it goes.
template <typename Layout> class LayoutRef
{
public:
    LayoutRef() = default;
    LayoutRef(const LayoutRef&) = delete;
    LayoutRef& operator=(const LayoutRef&) = delete;
    ~LayoutRef() { Release(); }

    // Gives back what it held, then takes a reference to the layout of path.
    void Acquire(LayoutCache<Layout>& from, const String& path)
    {
        Release();
        layout = from.Acquire(path);
        cache = &from;
    }
    void Release()
    {
        if (cache)
            cache->Release(layout);
        cache = nullptr;
        layout = nullptr;
    }

    const Layout& operator*() const { return layout ? *layout : Empty(); }
    const Layout* operator->() const { return Get(); }
    const Layout* Get() const { return &**this; }

private:
    static const Layout& Empty()
    {
        static const Layout empty;
        return empty;
    }

    LayoutCache<Layout>* cache = nullptr;
    const Layout* layout = nullptr;
};
