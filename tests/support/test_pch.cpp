// The donor of the precompiled header that every test program shares.
