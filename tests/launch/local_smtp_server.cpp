// The loopback SMTP server of the mail tests, shared with the sibling components' tests.
#include "../siblings/local_smtp.cpp"  // NOLINT(bugprone-suspicious-include)
