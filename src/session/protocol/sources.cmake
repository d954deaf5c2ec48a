# Header-only records every game shares.
