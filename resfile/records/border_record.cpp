/*
 * Gives borders the codec pair that generic callers expect, touching no bytes.
 */
#include "resfile/records/border_record.h"

int ReadRecord(STORAGE_STREAM&, BorderRecord&) { return 0; }
int WriteRecord(STORAGE_STREAM&, const BorderRecord&) { return 0; }
