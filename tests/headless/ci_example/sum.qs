# Runs the example from the monitor's prompt and checks what it left behind. The names are
# the program's labels, from the symbol file qorva-asm wrote (--symbols sum.sym).
wait-text "Type H" 1000
break done
type G 1000\r
wait-ms 2000
expect-stop break
expect-register PC=done
# 10 + 20 + 30 + 40 + 250
expect-memory result=015E
expect-text SUM DONE
