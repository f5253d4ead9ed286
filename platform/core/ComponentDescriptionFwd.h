#pragma once

namespace sky {

/// A component class lists its designer-set fields and wired operations in
/// `static void describe(ComponentDescription<Self>&)`, declared in its header and defined in
/// its .cpp file: the description and the scene-data codecs it pulls in stay out of headers.
template <class T> class ComponentDescription;

} // namespace sky
