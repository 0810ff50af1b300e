#ifndef RILO_ADOPTREF_H
#define RILO_ADOPTREF_H

namespace rilo {

/// Tag for the one path that takes over an object's initial reference without
/// adding one: a creator hands its new object to a smart pointer this way.
struct AdoptRef {};
static const AdoptRef adoptRef = AdoptRef();

} // namespace rilo

#endif
