// An interface the engine calls and a layer above implements: the object that layer
// installed, else the interface's own do-nothing default.
#pragma once

namespace zu {

template <class Interface> class Installed {
public:
    static Interface& get()
    {
        static Interface none;
        Interface* installed = slot();
        return installed ? *installed : none;
    }
    static void set(Interface* object) { slot() = object; }

private:
    static Interface*& slot()
    {
        static Interface* installed = nullptr;
        return installed;
    }
};

}  // namespace zu
