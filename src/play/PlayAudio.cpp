/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "play/PlayAudio.h"

PlayAudio::~PlayAudio() = default;
