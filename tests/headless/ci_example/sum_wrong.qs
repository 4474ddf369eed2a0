# The same run with a wrong sum expected: the run must fail, and say why.
wait-text "Type H" 1000
break done
type G 1000\r
wait-ms 2000
expect-stop break
expect-memory result=0000
