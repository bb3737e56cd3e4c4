/*
 * Anchors the records interface's virtual destructor in one source file.
 */
#include "play/PlayRecords.h"

PlayRecords::~PlayRecords() = default;
