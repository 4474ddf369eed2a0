# Runs the example from the monitor's prompt and checks what it left behind.
wait-text "Type H" 1000
# done, the program's last instruction (sum.sym lists the labels)
break 101E
type G 1000\r
wait-ms 2000
expect-stop break
# result: 10 + 20 + 30 + 40 + 250
expect-memory 102D=015E
expect-text SUM DONE
