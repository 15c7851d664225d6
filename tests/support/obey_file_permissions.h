// Permission bits that hold for root too: a test that needs a file or directory its owner may
// only read gives up, in a forked child, the rights by which root reads, writes and searches
// past them. The child stays the files' owner, so no directory on the way to them (a
// temporary directory only its owner may enter, say) shuts it out.
#pragma once

namespace support {

// When the process runs as root, gives up CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and
// CAP_FOWNER for good (effective and permitted), so that open, access and the directory calls
// answer as for an ordinary user who owns the files; does nothing for an ordinary user. False
// when they cannot be given up. Meant for a forked child: the process keeps the loss.
bool ObeyFilePermissions();

}  // namespace support
