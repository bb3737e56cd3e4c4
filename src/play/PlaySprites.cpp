/*
 * Anchors the animation lookup interface's virtual destructor in one source file.
 */
#include "play/PlaySprites.h"

PlaySprites::~PlaySprites() = default;
